// A ship's hold under the current rules with hyperspace technology and the
// classes' bonuses, the game's figures side by side with their sources; a
// universe without classes; a recycler's own deuterium saving.

#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"
#include "flight/Universe.h"

#include "support/CoreDoubles.h"
#include "support/Universes.h"

#include <QtTest>

Q_DECLARE_METATYPE(TUniverse)

namespace {

TUniverse CurrentWith(TPlayerClass playerClass) {
    TUniverse u = Current();
    u.playerClass = playerClass;
    return u;
}

} // namespace

class TestHolds : public QObject {
    Q_OBJECT

  private slots:
    // The figures the game states:
    //  - Collector "+25% cargo bay for Transporters": board.en.ogame.gameforge.com,
    //    thread 817623 "Version 7 information";
    //  - General "Increases cargo capacity for recycler and pathfinder +20%",
    //    "set on the base capacity of the ships": board.us.ogame.gameforge.com,
    //    thread 101985 "OGame Player Classes";
    //  - hyperspace technology: 5 % of the base capacity per level
    //    (serverData.xml's cargoHyperspaceTechMultiplier 5), added to the
    //    class's bonus on the same base.
    void holdOfOneShip_data() {
        QTest::addColumn<TUniverse>("universe");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("hold");
        TUniverse noProbeCargo = Current();
        noProbeCargo.probeCargo = false;
        TUniverse classesOff = CurrentWith(TPlayerClass::Collector);
        classesOff.classesEnabled = false;
        TUniverse collector40 = CurrentWith(TPlayerClass::Collector);
        collector40.collectorCargoBonus = 40;
        QTest::newRow("small cargo, no bonus") << Current() << 1 << 0 << 5000;
        QTest::newRow("large cargo, collector +25 %")
            << CurrentWith(TPlayerClass::Collector) << 2 << 0 << 31250;
        QTest::newRow("large cargo, collector, hyperspace 10: +75 % of the base")
            << CurrentWith(TPlayerClass::Collector) << 2 << 10 << 43750;
        QTest::newRow("large cargo, server's collector 40 %") << collector40 << 2 << 0 << 35000;
        QTest::newRow("recycler, general +20 %")
            << CurrentWith(TPlayerClass::General) << kRecycler << 0 << 24000;
        QTest::newRow("pathfinder, general +20 %, hyperspace 8")
            << CurrentWith(TPlayerClass::General) << kPathfinder << 8 << 16000;
        QTest::newRow("recycler, collector: none")
            << CurrentWith(TPlayerClass::Collector) << kRecycler << 0 << 20000;
        QTest::newRow("large cargo, general: none")
            << CurrentWith(TPlayerClass::General) << 2 << 0 << 25000;
        QTest::newRow("probe, hyperspace 3: floor of 5.75") << Current() << kProbe << 3 << 5;
        QTest::newRow("probe without probe cargo") << noProbeCargo << kProbe << 10 << 0;
        QTest::newRow("large cargo, classes off") << classesOff << 2 << 0 << 25000;
    }

    void holdOfOneShip() {
        QFETCH(TUniverse, universe);
        QFETCH(int, kind);
        QFETCH(int, level);
        QFETCH(int, hold);
        QCOMPARE(ShipCapacityIn(kind, universe, level), hold);
    }

    void fleetHoldsCountTheBonusUnderCurrentRulesOnly() {
        const TFleet fleet = FleetOf({{2, 10}, {kRecycler, 3}});
        TNewShips pathfinders;
        pathfinders.Count(kPathfinder) = 2;
        TUniverse classicCollector;
        classicCollector.playerClass = TPlayerClass::Collector;
        // Under the classic rules the record's totals stand, whatever the class.
        QCOMPARE(FlightFleet(fleet, {}, classicCollector).Ship(2).totalCapacity, 250000);
        const TFlightFleet collector =
            FlightFleet(fleet, pathfinders, CurrentWith(TPlayerClass::Collector));
        QCOMPARE(collector.Ship(2).totalCapacity, 312500);
        QCOMPARE(collector.Ship(kRecycler).totalCapacity, 60000);
        QCOMPARE(collector.Ship(kPathfinder).totalCapacity, 20000);
        const TFlightFleet general =
            FlightFleet(fleet, pathfinders, CurrentWith(TPlayerClass::General));
        QCOMPARE(general.Ship(2).totalCapacity, 250000);
        QCOMPARE(general.Ship(kRecycler).totalCapacity, 72000);
        QCOMPARE(general.Ship(kPathfinder).totalCapacity, 24000);
    }

    void universeWithoutClassesGivesNoClassBonus() {
        const TFleet fleet = FleetOf({{2, 1}, {kRecycler, 1}});
        TUniverse general = CurrentWith(TPlayerClass::General);
        TUniverse off = general;
        off.classesEnabled = false;
        QCOMPARE(ShipSpeedIn(fleet, kRecycler, general), 4000);
        QCOMPARE(ShipSpeedIn(fleet, kRecycler, off), 2000);
        QCOMPARE(ShipConsumptionIn(fleet, kRecycler, general), 225);
        QCOMPARE(ShipConsumptionIn(fleet, kRecycler, off), 300);
        QCOMPARE(SpeedStepIncrement(general), 1);
        QCOMPARE(SpeedStepIncrement(off), 2);
        TUniverse collector = CurrentWith(TPlayerClass::Collector);
        collector.classesEnabled = false;
        QCOMPARE(ShipSpeedIn(fleet, 2, collector), 7500);
    }

    void recyclerSavesItsOwnShare() {
        const TFleet fleet = FleetOf({{2, 1}, {kRecycler, 1}});
        TUniverse general = CurrentWith(TPlayerClass::General);
        general.generalRecyclerDeuteriumSaving = 50;
        QCOMPARE(ShipConsumptionIn(fleet, kRecycler, general), 150);
        QCOMPARE(ShipConsumptionIn(fleet, 2, general), 37); // floor of 50 x 0.75
    }
};

QTEST_GUILESS_MAIN(TestHolds)
#include "test_holds.moc"
