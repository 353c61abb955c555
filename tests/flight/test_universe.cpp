// The universe's rules in the flight formulas: distances, speeds, durations
// and consumption, from the classic universe to the current rules.

#include "flight/Errors.h"
#include "flight/FormuleOgame.h"
#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"
#include "flight/Universe.h"

#include "support/ClassicFormulas.h"
#include "support/CoreDoubles.h"
#include "support/Universes.h"

#include <QtTest>

Q_DECLARE_METATYPE(TUniverse)
Q_DECLARE_METATYPE(TFleet)

namespace {

TUniverse WithClass(TPlayerClass playerClass, TUniverse u = {}) {
    u.playerClass = playerClass;
    return u;
}

TFleet WithLevels(TFleet fleet, int combustion, int impulse, int hyperspace) {
    fleet.CombustionLevel = combustion;
    fleet.ImpulseLevel = impulse;
    fleet.HyperspaceLevel = hyperspace;
    return fleet;
}

} // namespace

class TestUniverse : public QObject {
    Q_OBJECT

  private slots:
    void defaultsAreClassic() {
        QVERIFY(IsClassicUniverse(TUniverse{}));
        TUniverse u;
        u.fleetSpeedWar = 2;
        QVERIFY(!IsClassicUniverse(u));
        QCOMPARE(FleetSpeedFactor(u, TMission::War), 2.0);
        QCOMPARE(FleetSpeedFactor(u, TMission::Peaceful), 1.0);
    }

    // The classic formulas and the universe's ones agree on every classic case.
    void classicUniverseGivesClassicResults() {
        const TUniverse classic;
        const TFleet fleet = FleetOf({{1, 5}, {2, 1}, {8, 2}, {9, 1}});
        const TFlightFleet flying = FlightFleet(fleet, TNewShips{}, classic);
        QCOMPARE(flying.fleetSpeed, fleet.FleetSpeed);
        for (int n = 0; n <= 498; n += 7) {
            for (int s = 1; s <= 10; ++s) {
                const std::int32_t d = FlightDistance(1, 1, 1, 1, n + 1, 1);
                QCOMPARE(MissionDistance(classic, 1, 1, 1, 1, n + 1, 1), d);
                const std::int32_t t = MissionDuration(fleet.FleetSpeed, 2 * s, d, 1);
                QCOMPARE(t, FlightDuration(fleet.FleetSpeed, s, d));
                QCOMPARE(MissionConsumption(flying, d, t, 1), ConsumptionForSystems(fleet, n, s));
            }
        }
    }

    void donutDistance_data() {
        QTest::addColumn<bool>("donutGalaxies");
        QTest::addColumn<bool>("donutSystems");
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<int>("distance");

        QTest::newRow("galaxy 1 to 9 across the wrap")
            << true << false << QList<int>{1, 1, 1} << QList<int>{9, 1, 1} << 20000;
        QTest::newRow("galaxy 9 to 1 across the wrap")
            << true << false << QList<int>{9, 1, 1} << QList<int>{1, 1, 1} << 20000;
        QTest::newRow("galaxy 2 to 7: 4 the other way")
            << true << false << QList<int>{2, 1, 1} << QList<int>{7, 1, 1} << 80000;
        QTest::newRow("galaxy 2 to 6: 4 the direct way")
            << true << false << QList<int>{2, 1, 1} << QList<int>{6, 1, 1} << 80000;
        QTest::newRow("galaxy 1 to 9 without donut")
            << false << true << QList<int>{1, 1, 1} << QList<int>{9, 1, 1} << 160000;
        QTest::newRow("system 1 to 499 across the wrap")
            << false << true << QList<int>{1, 1, 1} << QList<int>{1, 499, 1} << 2700 + 95;
        QTest::newRow("system 498 to 2 across the wrap")
            << false << true << QList<int>{1, 498, 1} << QList<int>{1, 2, 1} << 2700 + 3 * 95;
        QTest::newRow("system 2 to 498 across the wrap")
            << false << true << QList<int>{1, 2, 1} << QList<int>{1, 498, 1} << 2700 + 3 * 95;
        QTest::newRow("system 10 to 300: 209 the other way")
            << false << true << QList<int>{1, 10, 1} << QList<int>{1, 300, 1} << 2700 + 209 * 95;
        QTest::newRow("system 100 to 200: 100 the direct way")
            << false << true << QList<int>{1, 100, 1} << QList<int>{1, 200, 1} << 2700 + 100 * 95;
        QTest::newRow("system 1 to 499 without donut")
            << true << false << QList<int>{1, 1, 1} << QList<int>{1, 499, 1} << 2700 + 498 * 95;
        QTest::newRow("planets never wrap")
            << true << true << QList<int>{1, 1, 1} << QList<int>{1, 1, 15} << 1000 + 70;
        QTest::newRow("same planet")
            << true << true << QList<int>{3, 3, 3} << QList<int>{3, 3, 3} << 5;
    }

    void donutDistance() {
        QFETCH(bool, donutGalaxies);
        QFETCH(bool, donutSystems);
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        QFETCH(int, distance);
        TUniverse u;
        u.donutGalaxies = donutGalaxies;
        u.donutSystems = donutSystems;
        QCOMPARE(MissionDistance(u, from[0], from[1], from[2], to[0], to[1], to[2]), distance);
    }

    void shipSpeed_data() {
        QTest::addColumn<TUniverse>("universe");
        QTest::addColumn<TFleet>("fleet");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("speed");

        const TFleet levels0 = FleetOf({});
        const TFleet combustion10 = WithLevels(levels0, 10, 0, 0);
        TUniverse trader;
        trader.trader = true;
        TUniverse lifeform;
        lifeform.lifeform[0].speedPercent = 10;
        TUniverse collector150 = WithClass(TPlayerClass::Collector);
        collector150.collectorSpeedBonus = 150;

        QTest::newRow("no bonus") << TUniverse{} << levels0 << 1 << 5000;
        QTest::newRow("collector, small cargo")
            << WithClass(TPlayerClass::Collector) << levels0 << 1 << 10000;
        QTest::newRow("collector, large cargo")
            << WithClass(TPlayerClass::Collector) << levels0 << 2 << 15000;
        QTest::newRow("collector 150 %, small cargo") << collector150 << levels0 << 1 << 12500;
        QTest::newRow("collector, light fighter: none")
            << WithClass(TPlayerClass::Collector) << levels0 << 3 << 12500;
        QTest::newRow("collector, combustion 10: added")
            << WithClass(TPlayerClass::Collector) << combustion10 << 1 << 15000;
        QTest::newRow("trader, small cargo") << trader << levels0 << 1 << 5500;
        QTest::newRow("trader, recycler: none") << trader << levels0 << 8 << 2000;
        QTest::newRow("general, light fighter")
            << WithClass(TPlayerClass::General) << levels0 << 3 << 25000;
        QTest::newRow("general, destroyer")
            << WithClass(TPlayerClass::General) << levels0 << 11 << 10000;
        QTest::newRow("general, recycler")
            << WithClass(TPlayerClass::General) << levels0 << 8 << 4000;
        QTest::newRow("general, death star: none")
            << WithClass(TPlayerClass::General) << levels0 << 12 << 100;
        QTest::newRow("general, small cargo: none")
            << WithClass(TPlayerClass::General) << levels0 << 1 << 5000;
        QTest::newRow("discoverer: none")
            << WithClass(TPlayerClass::Discoverer) << levels0 << 3 << 12500;
        QTest::newRow("lifeform 10 %") << lifeform << levels0 << 1 << 5500;
        // 5000 x (2.0 + 0.1), not 5000 x 2.0 x 1.1.
        QTest::newRow("lifeform 10 % with combustion 10: added")
            << lifeform << combustion10 << 1 << 10500;
        QTest::newRow("current, battlecruiser") << Current() << levels0 << 13 << 10000;
        QTest::newRow("current, reaper") << Current() << levels0 << 14 << 7000;
        QTest::newRow("current, pathfinder") << Current() << levels0 << 15 << 12000;
        QTest::newRow("current, general battlecruiser, hyperspace 5")
            << WithClass(TPlayerClass::General, Current()) << WithLevels(levels0, 0, 0, 5) << 13
            << 35000;
    }

    void shipSpeed() {
        QFETCH(TUniverse, universe);
        QFETCH(TFleet, fleet);
        QFETCH(int, kind);
        QFETCH(int, speed);
        QCOMPARE(ShipSpeedIn(fleet, kind, universe), speed);
    }

    void fleetSpeedFollowsBonuses() {
        const TFleet fleet = FleetOf({{2, 1}, {3, 1}}); // large cargo 7500, light fighter 12500
        QCOMPARE(FlightFleet(fleet, {}, {}).fleetSpeed, 7500);
        QCOMPARE(FlightFleet(fleet, {}, WithClass(TPlayerClass::Collector)).fleetSpeed, 12500);
        QCOMPARE(FlightFleet(fleet, {}, WithClass(TPlayerClass::General)).fleetSpeed, 7500);
        // The new kinds fly under current rules only.
        TNewShips reaper;
        reaper.Count(kReaper) = 2;
        QCOMPARE(FlightFleet(fleet, reaper, {}).fleetSpeed, 7500);
        const TFlightFleet current = FlightFleet(fleet, reaper, Current());
        QCOMPARE(current.fleetSpeed, 7000);
        QCOMPARE(current.Ship(kReaper).totalCapacity, 20000);
        QCOMPARE(FlightFleet(FleetOf({}), reaper, Current()).fleetSpeed, 7000);
    }

    void recyclerSwitches_data() {
        QTest::addColumn<int>("impulse");
        QTest::addColumn<int>("hyperspace");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("consumption");
        QTest::newRow("combustion below both") << 16 << 14 << 2000 << 300;
        QTest::newRow("impulse 17") << 17 << 14 << 17600 << 600;
        QTest::newRow("hyperspace 15") << 0 << 15 << 33000 << 900;
        QTest::newRow("both: hyperspace wins") << 17 << 15 << 33000 << 900;
    }

    void recyclerSwitches() {
        QFETCH(int, impulse);
        QFETCH(int, hyperspace);
        QFETCH(int, speed);
        QFETCH(int, consumption);
        const TFleet fleet = WithLevels(FleetOf({{8, 1}}), 0, impulse, hyperspace);
        QCOMPARE(ShipSpeedIn(fleet, 8, Current()), speed);
        QCOMPARE(ShipConsumptionIn(fleet, 8, Current()), consumption);
        // The classic rules keep the combustion drive.
        QCOMPARE(ShipConsumptionIn(fleet, 8, TUniverse{}), 300);
    }

    void bomberBurnsLessUnderCurrentRules() {
        const TFleet fleet = FleetOf({{10, 1}});
        QCOMPARE(ShipConsumptionIn(fleet, 10, TUniverse{}), 1000);
        QCOMPARE(ShipConsumptionIn(fleet, 10, Current()), 700);
    }

    void deuteriumPerShip_data() {
        QTest::addColumn<TUniverse>("universe");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("consumption");
        auto factor = [](double f, TUniverse u = {}) {
            u.deuteriumFactor = f;
            return u;
        };
        TUniverse saving = factor(0.7, WithClass(TPlayerClass::General));
        TUniverse lifeform;
        lifeform.lifeform[7].deuteriumPercent = -0.19;
        QTest::newRow("factor 1") << TUniverse{} << 1 << 10;
        QTest::newRow("factor 0.5") << factor(0.5) << 1 << 5;
        QTest::newRow("factor 0.55: floor of 5.5") << factor(0.55) << 1 << 5;
        QTest::newRow("factor 0.15: floor of 1.5") << factor(0.15) << 1 << 1;
        QTest::newRow("probe at 0.5: at least 1") << factor(0.5) << 9 << 1;
        QTest::newRow("general saves 25 %") << WithClass(TPlayerClass::General) << 8 << 225;
        QTest::newRow("general at 0.7: floor of 157.5") << saving << 8 << 157;
        QTest::newRow("lifeform -0.19 %: floor of 299.43") << lifeform << 8 << 299;
        QTest::newRow("collector saves nothing") << WithClass(TPlayerClass::Collector) << 8 << 300;
    }

    void deuteriumPerShip() {
        QFETCH(TUniverse, universe);
        QFETCH(int, kind);
        QFETCH(int, consumption);
        QCOMPARE(ShipConsumptionIn(FleetOf({{kind, 1}}), kind, universe), consumption);
    }

    void speedSteps_data() {
        QTest::addColumn<TUniverse>("universe");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("increment");
        TUniverse generalWithout = WithClass(TPlayerClass::General);
        generalWithout.generalHalfSteps = false;
        QTest::newRow("no class: 10 % steps") << TUniverse{} << 2 << 2;
        QTest::newRow("general: 5 % steps") << WithClass(TPlayerClass::General) << 1 << 1;
        QTest::newRow("general without them") << generalWithout << 2 << 2;
        QTest::newRow("collector: 10 % steps") << WithClass(TPlayerClass::Collector) << 2 << 2;
    }

    void speedSteps() {
        QFETCH(TUniverse, universe);
        QFETCH(int, first);
        QFETCH(int, increment);
        QCOMPARE(FirstSpeedStep(universe), first);
        QCOMPARE(SpeedStepIncrement(universe), increment);
        QCOMPARE(StepPercentage(first), 5 * first);
    }

    void durationAtFivePercent() {
        // Small cargo, same position: r = 0.1, and 35000 / 0.5 = 70000.
        QCOMPARE(MissionDuration(5000, 1, 5, 1), 7010);
        QCOMPARE(MissionDuration(5000, 2, 5, 1), FlightDuration(5000, 1, 5));
        QCOMPARE(MissionDuration(5000, 3, 5, 1), 2343); // 15 %: 7000 / 3 + 10
    }

    void durationWithFleetSpeed_data() {
        QTest::addColumn<double>("u");
        QTest::addColumn<int>("duration");
        // Fleet speed 10000, next position: 3518.739... seconds at full speed.
        QTest::newRow("u = 1") << 1.0 << 3519;
        QTest::newRow("u = 2: rounded after dividing") << 2.0 << 1759;
        QTest::newRow("u = 4") << 4.0 << 880;
        QTest::newRow("u = 1.5") << 1.5 << 2346;
    }

    void durationWithFleetSpeed() {
        QFETCH(double, u);
        QFETCH(int, duration);
        QCOMPARE(MissionDuration(10000, kFullSpeedStep, 1005, u), duration);
    }

    void durationIsAtLeastOneSecond() {
        QCOMPARE(MissionDuration(100000000, kFullSpeedStep, 5, 100), 1);
    }

    void consumptionModels_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("u");
        QTest::addColumn<int>("classic");
        QTest::addColumn<int>("current");
        // 5 small cargo, 1 large cargo, 2 recyclers and 1 probe, levels 0.
        QTest::newRow("next system, 100 %") << 2795 << 20 << 1.0 << 213 << 212;
        QTest::newRow("next system, 10 %") << 2795 << 2 << 1.0 << 68 << 68;
        QTest::newRow("next system, 100 %, u = 2") << 2795 << 20 << 2.0 << 213 << 212;
        QTest::newRow("next position, 100 %") << 1005 << 20 << 1.0 << 77 << 77;
        QTest::newRow("next position, 10 %, u = 2") << 1005 << 2 << 2.0 << 25 << 25;
    }

    void consumptionModels() {
        QFETCH(int, distance);
        QFETCH(int, step);
        QFETCH(double, u);
        QFETCH(int, classic);
        QFETCH(int, current);
        const TFleet fleet = FleetOf({{1, 5}, {2, 1}, {8, 2}, {9, 1}});
        for (const auto& [universe, expected] :
             {std::pair{TUniverse{}, classic}, std::pair{Current(), current}}) {
            const TFlightFleet flying = FlightFleet(fleet, {}, universe);
            const std::int32_t t = MissionDuration(flying.fleetSpeed, step, distance, u);
            QCOMPARE(MissionConsumption(flying, distance, t, u), expected);
        }
    }

    void consumptionWhenTimesUIsTen() {
        // A probe alone at u = 5: T = 2, so T x u - 10 = 0.
        const TFleet probe = FleetOf({{9, 1}});
        const std::int32_t t = MissionDuration(100000000, kFullSpeedStep, 5, 5);
        QCOMPARE(t, 2);
        const TFlightFleet classic = FlightFleet(probe, {}, {});
        QCOMPARE(MessageOf<EZeroDivide>([&] { MissionConsumption(classic, 5, t, 5); }),
                 QString("Floating point division by zero"));
        // Current rules: the denominator is 0.5, and the one term is at least 1.
        QCOMPARE(MissionConsumption(FlightFleet(probe, {}, Current()), 5, t, 5), 1);
    }

    void holdTime() {
        const TFleet cargo = FleetOf({{1, 5}});
        QCOMPARE(HoldDeuterium(FlightFleet(cargo, {}, Current()), 2), 10); // 5 x 10 x 2 / 10
        QCOMPARE(HoldDeuterium(FlightFleet(cargo, {}, Current()), 0), 0);
        QCOMPARE(HoldDeuterium(FlightFleet(cargo, {}, {}), 2), 0); // classic rules: none
        QCOMPARE(HoldDeuterium(FlightFleet(FleetOf({{9, 1}}), {}, Current()), 1), 1); // minimum
        QVERIFY(!MessageOf<EKestrovia>([] { CheckHoldHours(-1); }).isEmpty());
        QVERIFY(!MessageOf<EKestrovia>([] { CheckHoldHours(kMaxHoldHours + 1); }).isEmpty());
        CheckHoldHours(kMaxHoldHours);
    }

    // Each mission flies at its speed factor, the expedition at the
    // peaceful one, and holds from its least to its most hold time: an
    // alliance's defence 32 hours at most, the missions that never hold 0.
    void missionKinds_data() {
        QTest::addColumn<int>("mission");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("leastHold");
        QTest::addColumn<int>("mostHold");
        QTest::newRow("peaceful") << int(TMission::Peaceful) << 2.0 << 0 << 99;
        QTest::newRow("war") << int(TMission::War) << 3.0 << 0 << 99;
        QTest::newRow("holding") << int(TMission::Holding) << 4.0 << 0 << 32;
        QTest::newRow("expedition") << int(TMission::Expedition) << 2.0 << 1 << 99;
        QTest::newRow("transport") << int(TMission::Transport) << 2.0 << 0 << 99;
        QTest::newRow("deploy") << int(TMission::Deploy) << 2.0 << 0 << 0;
        QTest::newRow("colonise") << int(TMission::Colonise) << 2.0 << 0 << 0;
        QTest::newRow("discovery") << int(TMission::Discovery) << 2.0 << 0 << 0;
        QTest::newRow("attack") << int(TMission::Attack) << 3.0 << 0 << 99;
        QTest::newRow("alliance attack") << int(TMission::AllianceAttack) << 3.0 << 0 << 0;
        QTest::newRow("espionage") << int(TMission::Espionage) << 3.0 << 0 << 0;
        QTest::newRow("harvest") << int(TMission::Harvest) << 3.0 << 0 << 0;
        QTest::newRow("moon destruction") << int(TMission::MoonDestruction) << 3.0 << 0 << 0;
        QTest::newRow("alliance defence") << int(TMission::AllianceDefence) << 4.0 << 0 << 32;
    }

    void missionKinds() {
        QFETCH(int, mission);
        QFETCH(double, factor);
        QFETCH(int, leastHold);
        QFETCH(int, mostHold);
        TUniverse u = Current();
        u.fleetSpeedPeaceful = 2;
        u.fleetSpeedWar = 3;
        u.fleetSpeedHolding = 4;
        const TMission m = TMission(mission);
        QCOMPARE(FleetSpeedFactor(u, m), factor);
        QCOMPARE(MessageOf<EKestrovia>([&] { CheckHoldHours(leastHold - 1, m); }),
                 "Hold time: " + QString::number(leastHold - 1) + " hours is out of range (" +
                     QString::number(leastHold) + " to " + QString::number(mostHold) + ")");
        CheckHoldHours(leastHold, m);
        CheckHoldHours(mostHold, m);
        QVERIFY(!MessageOf<EKestrovia>([&] { CheckHoldHours(mostHold + 1, m); }).isEmpty());
    }

    void recallDelay_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("delay");
        QTest::newRow("even") << 7200 << 3600;
        QTest::newRow("odd: home a second late, never early") << 7201 << 3601;
        QTest::newRow("none") << 0 << 0;
    }

    void recallDelay() {
        QFETCH(int, available);
        QFETCH(int, delay);
        QCOMPARE(RecallDelay(available), delay);
    }
};

QTEST_APPLESS_MAIN(TestUniverse)
#include "test_universe.moc"
