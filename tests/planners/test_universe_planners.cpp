// Both planners in a universe other than the classic one: the universe line,
// donut and bounded searches, 5 % steps, fleet speed factors, hold time, the
// recall line, and the results as records.

#include "planners/Planners.h"

#include "flight/Errors.h"
#include "report/Report.h"
#include "support/CoreDoubles.h"
#include "support/PlannerHarness.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(TUniverse)

namespace {

std::int64_t SecondsAfterNow(TMoment m) {
    return MomentToSeconds(m) - MomentToSeconds(kNow);
}

TFleetSaveInput FleetSave(const char* g, const char* s, const char* p, std::int64_t available,
                          int toleranceMinutes) {
    TFleetSaveInput input;
    input.galaxy = g;
    input.system = s;
    input.planet = p;
    input.wantedReturn = Later(available);
    input.toleranceMinutes = toleranceMinutes;
    return input;
}

// The line a fleet-save or calculator record stands for.
std::string LineOf(const TResultRecord& r, const TLingua& texts, const IMomentTexts& moments) {
    switch (r.kind) {
    case TResultKind::FleetSave: {
        const TTarget& any = r.upper ? *r.upper : *r.lower;
        const TDistanceClass kind = any.planet   ? TDistanceClass::Planets
                                    : any.system ? TDistanceClass::Systems
                                                 : TDistanceClass::Galaxies;
        return FormatTargets({kind, r.upper, r.lower},
                             {r.percentage, *r.returnMoment, r.duration, r.deuterium}, texts,
                             moments);
    }
    case TResultKind::Arrival:
        if (r.returnMoment)
            return FormatReturnLine({r.percentage, *r.returnMoment, r.duration, r.deuterium}, texts,
                                    moments);
        return FormatArrivalLine({r.percentage, *r.arrival, r.duration, r.deuterium}, texts,
                                 moments);
    case TResultKind::Departure:
        return FormatDepartureLine({r.percentage, r.departure, r.duration, r.deuterium}, texts,
                                   moments);
    case TResultKind::Recall:
        break;
    }
    return {};
}

// Every result line has its record, in order, and says what the record holds.
void CompareRecordsWithLines(const TPlannerRun& run) {
    const auto lines = run.ResultLines();
    std::vector<TResultRecord> results;
    for (const auto& r : run.records)
        if (r.kind != TResultKind::Recall)
            results.push_back(r);
    QCOMPARE(results.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(LineOf(results[i], run.texts, run.moments), lines[i].text);
        QVERIFY(results[i].color == lines[i].color);
    }
}

} // namespace

class TestUniversePlanners : public QObject {
    Q_OBJECT

  private slots:
    void universeLineOnlyWhenASettingDiffers() {
        TPlannerRun classic(HeavyFighter());
        classic.FleetSave(FleetSave("1", "100", "8", 7200, 30));
        QVERIFY(!classic.HasLineContaining("Universo"));
        QVERIFY(!classic.HasLineContaining("Richiamo"));

        TUniverse u = Current();
        u.galaxies = 5;
        u.donutSystems = true;
        u.fleetSpeedWar = 2.5;
        u.deuteriumFactor = 0.7;
        u.playerClass = TPlayerClass::General;
        u.trader = true;
        u.lifeform[2].speedPercent = 1;
        TPlannerRun run(HeavyFighter(), u);
        TFleetSaveInput input = FleetSave("1", "100", "8", 7200, 30);
        input.mission = TMission::War;
        input.holdHours = 2;
        run.FleetSave(input);
        QVERIFY(!run.error);
        QVERIFY(run.pane.lines[1] ==
                (RecordedLine{clBlue, "Universo: regole attuali, 5 galassie, 499 sistemi "
                                      "circolari, missione di guerra velocità x2.5, deuterio "
                                      "x0.7, Generale (passi del 5%), alleanza Commerciante, bonus "
                                      "forme di vita, sosta 2 ore"}));

        // The peaceful mission of a classic universe, with a hold time only.
        TPlannerRun hold(HeavyFighter());
        input.mission = TMission::Peaceful;
        input.holdHours = 1;
        hold.FleetSave(input);
        QCOMPARE(hold.pane.lines[1].text,
                 std::string("Universo: regole classiche, 9 galassie, 499 sistemi, missione "
                             "pacifica velocità x1, deuterio x1, sosta 1 ore"));
    }

    void classicReportsHaveRecordsToo() {
        TPlannerRun run(HeavyFighter());
        run.FleetSave(FleetSave("1", "100", "8", 7200, 30));
        QCOMPARE(run.ResultLines().size(), std::size_t(21));
        CompareRecordsWithLines(run);
        // The recall is a record even where the classic report has no line for it.
        QVERIFY(run.records.back().kind == TResultKind::Recall);
        QCOMPARE(run.records.back().recall.has_value(), true);
    }

    void donutSearchNamesWrappedTargets() {
        TUniverse u;
        u.donutGalaxies = true;
        u.donutSystems = true;
        TPlannerRun run(HeavyFighter(), u);
        // Every pair of the search fits into this window.
        run.FleetSave(FleetSave("1", "2", "8", 7200, 1000000));
        QVERIFY(!run.error);
        // Planets 1..7 (position 16 does not exist), systems 1..249, galaxies 1..4.
        QCOMPARE(run.ResultLines().size(), std::size_t((7 + 249 + 4) * 10));
        QVERIFY(run.HasLineContaining("--> [1:3:xx]  o [1:1:xx]   %"));
        QVERIFY(run.HasLineContaining("--> [1:4:xx]  o [1:499:xx]   %"));
        QVERIFY(run.HasLineContaining("--> [1:251:xx]  o [1:252:xx]   %"));
        QVERIFY(run.HasLineContaining("--> [2:xx:xx]  o [9:xx:xx]   %"));
        QVERIFY(run.HasLineContaining("--> [5:xx:xx]  o [6:xx:xx]   %"));
        QVERIFY(!run.HasLineContaining("[1:500:xx]"));
        QVERIFY(!run.HasLineContaining("[10:xx:xx]"));
        CompareRecordsWithLines(run);

        // An even number of systems: the two sides meet at half of it.
        u.systems = 10;
        TPlannerRun even(HeavyFighter(), u);
        even.FleetSave(FleetSave("1", "2", "8", 7200, 1000000));
        QVERIFY(even.HasLineContaining("--> [1:7:xx]  %"));
        QVERIFY(!even.HasLineContaining("[1:7:xx]  o [1:7:xx]"));
    }

    // A donut in one coordinate leaves the other's ends open, and wraps
    // distances, never coordinates: a home beyond the last one is refused.
    void openEndOfADonutStaysOpen() {
        TUniverse u = Current();
        u.donutSystems = true;
        TPlannerRun run(HeavyFighter(), u);
        run.FleetSave(FleetSave("9", "499", "8", 7200, 1000000));
        QVERIFY(!run.error);
        QVERIFY(run.HasLineContaining("--> [9:1:xx]  o [9:498:xx]   %"));
        QVERIFY(run.HasLineContaining("--> [8:xx:xx]   %"));
        for (const auto& r : run.records)
            QVERIFY(!r.upper || r.upper->galaxy <= 9);
        CompareRecordsWithLines(run);

        for (const char* home : {"10", "0"}) {
            u.donutGalaxies = true;
            TPlannerRun wrapped(HeavyFighter(), u);
            wrapped.FleetSave(FleetSave(home, "100", "8", 7200, 1000000));
            QCOMPARE(wrapped.error.value_or(""), QString("Galassia di partenza ") + home +
                                                     QString(" è fuori dall'universo (da 1 a 9)"));
        }
        u.donutGalaxies = false;
        TPlannerRun system(HeavyFighter(), u);
        system.FleetSave(FleetSave("1", "500", "8", 7200, 1000000));
        QCOMPARE(system.error.value_or(""),
                 QString("Sistema di partenza 500 è fuori dall'universo (da 1 a 499)"));
    }

    void boundedUniverseNeverNamesGalaxySix_data() {
        QTest::addColumn<QString>("home");
        QTest::newRow("galaxy 4") << "4";
        QTest::newRow("galaxy 5") << "5";
        QTest::newRow("galaxy 1") << "1";
    }
    void boundedUniverseNeverNamesGalaxySix() {
        QFETCH(QString, home);
        TUniverse u = Current();
        u.galaxies = 5;
        TPlannerRun run(HeavyFighter(), u);
        const std::string g = home.toStdString();
        run.FleetSave(FleetSave(g.c_str(), "100", "8", 7200, 1000000));
        QVERIFY(!run.error);
        QVERIFY(run.HasLineContaining(":xx:xx]"));
        QVERIFY(!run.HasLineContaining("[6:"));
        for (const auto& r : run.records)
            for (const auto& t : {r.upper, r.lower})
                QVERIFY(!t || (t->galaxy >= 1 && t->galaxy <= 5));
        CompareRecordsWithLines(run);

        // The classic rules name the upper galaxies as the classic lines do.
        u.rules = TRules::Classic;
        TPlannerRun classic(HeavyFighter(), u);
        classic.FleetSave(FleetSave("4", "100", "8", 7200, 1000000));
        QVERIFY(classic.HasLineContaining("--> [6:xx:xx]  o [2:xx:xx]   %"));
    }

    void currentRulesRefuseAHomeOutsideTheUniverse() {
        TUniverse u = Current();
        u.galaxies = 5;
        TPlannerRun run(HeavyFighter(), u);
        run.FleetSave(FleetSave("6", "100", "8", 7200, 30));
        QCOMPARE(run.error.value_or(""),
                 QString("Galassia di partenza 6 è fuori dall'universo (da 1 a 5)"));
        TPlannerRun calc(HeavyFighter(), Current());
        TCalculatorInput input = Calculator();
        input.targetPlanet = "16";
        calc.Calculator(input);
        QCOMPARE(calc.error.value_or(""),
                 QString("Posizione bersaglio 16 è fuori dall'universo (da 1 a 15)"));
    }

    // Position 16 is the expedition slot, the target of an expedition with
    // its hold time: the calculator takes it as a target and the fleet-save
    // search names it where it brings the fleet home in time.
    void expeditionSlot() {
        TCalculatorInput input = Calculator(true);
        input.system = input.targetSystem = "106";
        input.planet = "10";
        input.targetPlanet = "16";
        input.mission = TMission::Expedition;
        input.holdHours = 10;
        TPlannerRun calc(HeavyFighter(), Current());
        calc.Calculator(input);
        QVERIFY2(!calc.error, qPrintable(calc.error.value_or("")));
        QVERIFY(calc.HasLineContaining("Distanza: 1030"));
        QVERIFY(calc.HasLineContaining("Pianeta bersaglio: [1:106:16]"));
        QCOMPARE(calc.records.size(), std::size_t(10));
        QVERIFY(calc.records.back().target == (TTarget{1, 106, 16}));
        const std::int32_t t = MissionDuration(10000, kFullSpeedStep, 1030, 1);
        QCOMPARE(calc.records.back().duration, 2 * t + 36000);
        CompareRecordsWithLines(calc);

        // An expedition holds at least an hour; the holding mission (the
        // alliance's defence) never goes to the slot.
        input.holdHours = 0;
        TPlannerRun noHold(HeavyFighter(), Current());
        noHold.Calculator(input);
        QCOMPARE(noHold.error.value_or(""),
                 QString("Hold time: 0 hours is out of range (1 to 99)"));
        input.holdHours = 10;
        input.mission = TMission::Holding;
        TPlannerRun holding(HeavyFighter(), Current());
        holding.Calculator(input);
        QCOMPARE(holding.error.value_or(""),
                 QString("Posizione bersaglio 16 è fuori dall'universo (da 1 a 15)"));
        input.mission = TMission::Expedition;
        // A home is never the expedition slot.
        input.holdHours = 10;
        input.planet = "16";
        TPlannerRun fromSlot(HeavyFighter(), Current());
        fromSlot.Calculator(input);
        QCOMPARE(fromSlot.error.value_or(""),
                 QString("Posizione di partenza 16 è fuori dall'universo (da 1 a 15)"));

        // The search from position 10: the slot is 6 positions away, with
        // position 4 at the same distance.
        TFleetSaveInput search = FleetSave("1", "106", "10", 2 * t + 36000, 1);
        search.mission = TMission::Expedition;
        search.holdHours = 10;
        TPlannerRun run(HeavyFighter(), Current());
        run.FleetSave(search);
        QVERIFY(!run.error);
        const TMoment home = Later(2 * t + 36000);
        QVERIFY(run.HasLineContaining("--> [1:106:16]  o  [1:106:4]   %Velocità: 100  Ritorno alle " +
                                    run.moments.TimeText(home) + " del " +
                                    run.moments.DateText(home)));
        const auto slot = std::find_if(run.records.begin(), run.records.end(), [](const auto& r) {
            return r.kind == TResultKind::FleetSave && r.upper == TTarget{1, 106, 16};
        });
        QVERIFY(slot != run.records.end());
        QCOMPARE(SecondsAfterNow(*slot->returnMoment), std::int64_t(2 * t + 36000));
        CompareRecordsWithLines(run);

        // From position 1 the slot is the only target 15 positions away.
        const std::int32_t t15 = MissionDuration(10000, kFullSpeedStep, 1075, 1);
        search = FleetSave("1", "106", "1", 2 * t15 + 36000, 0);
        search.mission = TMission::Expedition;
        search.holdHours = 10;
        TPlannerRun far(HeavyFighter(), Current());
        far.FleetSave(search);
        QVERIFY(far.HasLineContaining("--> [1:106:16]  %Velocità: 100  Ritorno alle "));

        // The same searches under another mission, the holding one too,
        // never name position 16.
        for (const auto& [mission, hold, rules] :
             {std::tuple{TMission::Peaceful, 10, TRules::Current},
              std::tuple{TMission::Holding, 10, TRules::Current},
              std::tuple{TMission::Holding, 10, TRules::Classic}}) {
            TUniverse u = Current();
            u.rules = rules;
            for (const char* home : {"10", "1"}) {
                TFleetSaveInput other = FleetSave("1", "106", home, 2 * t + 36000, 600);
                other.mission = mission;
                other.holdHours = hold;
                TPlannerRun none(HeavyFighter(), u);
                none.FleetSave(other);
                QVERIFY(!none.error);
                QVERIFY(!none.ResultLines().empty());
                QVERIFY(!none.HasLineContaining(":16]"));
            }
        }
    }

    void fivePercentStepsDoubleTheLines() {
        // Home 1:1:1 lists every difference of a current universe.
        TPlannerRun classic(HeavyFighter(), Current());
        classic.FleetSave(FleetSave("1", "1", "1", 7200, 1000000));
        TUniverse u = Current();
        u.playerClass = TPlayerClass::General;
        TPlannerRun general(HeavyFighter(), u);
        general.FleetSave(FleetSave("1", "1", "1", 7200, 1000000));
        QVERIFY(!general.error);
        QCOMPARE(classic.ResultLines().size(), std::size_t(5200));
        QCOMPARE(general.ResultLines().size(), std::size_t(10400));
        for (int i = 0; i < 20; ++i) {
            const std::string speed = " %Velocità: " + std::to_string(5 * (i + 1)) + " ";
            QVERIFY2(general.ResultLines()[i].text.find(speed) != std::string::npos,
                     general.ResultLines()[i].text.c_str());
            QCOMPARE(general.records[i].percentage, 5 * (i + 1));
        }
        CompareRecordsWithLines(general);

        TPlannerRun calc(HeavyFighter(), General());
        calc.Calculator(Calculator());
        QCOMPARE(calc.ResultLines().size(), std::size_t(20));
        QVERIFY(calc.ResultLines()[0].text.rfind(" %Velocità: 5  Arrivo alle ", 0) == 0);
        QCOMPARE(calc.Label(), QStringLiteral("20"));
        CompareRecordsWithLines(calc);
    }

    void fleetSpeedFactorOfTheMission_data() {
        QTest::addColumn<int>("mission");
        QTest::addColumn<double>("u");
        QTest::newRow("peaceful") << int(TMission::Peaceful) << 4.0;
        QTest::newRow("war") << int(TMission::War) << 2.0;
        QTest::newRow("holding") << int(TMission::Holding) << 1.5;
    }
    void fleetSpeedFactorOfTheMission() {
        QFETCH(int, mission);
        QFETCH(double, u);
        TUniverse universe;
        universe.fleetSpeedPeaceful = 4;
        universe.fleetSpeedWar = 2;
        universe.fleetSpeedHolding = 1.5;
        TPlannerRun run(HeavyFighter(), universe);
        TCalculatorInput input = Calculator();
        input.mission = TMission(mission);
        run.Calculator(input);
        QCOMPARE(run.records.size(), std::size_t(10));
        const TFlightFleet flying = FlightFleet(run.fleet, {}, universe);
        for (const TResultRecord& r : run.records) {
            const std::int32_t t = MissionDuration(10000, r.percentage / 5, 1005, u);
            QCOMPARE(r.duration, t);
            QCOMPARE(r.deuterium, MissionConsumption(flying, 1005, t, u));
            QCOMPARE(SecondsAfterNow(*r.arrival), std::int64_t(t));
        }
        CompareRecordsWithLines(run);
    }

    void holdTimeLengthensTheRoundTrip() {
        const std::int32_t hold = 3600;
        TPlannerRun run(HeavyFighter(), Current());
        TFleetSaveInput input = FleetSave("1", "100", "8", 7200 + hold, 30);
        input.holdHours = 1;
        run.FleetSave(input);
        QVERIFY(!run.error);
        // The same pairs as the classic worked example: differences 1..7 at 80..100 %.
        QCOMPARE(run.ResultLines().size(), std::size_t(21));
        const TFlightFleet flying = FlightFleet(run.fleet, {}, Current());
        for (const TResultRecord& r : run.records) {
            if (r.kind == TResultKind::Recall)
                continue;
            QCOMPARE(SecondsAfterNow(*r.returnMoment), std::int64_t(2 * r.duration + hold));
            const std::int32_t d =
                DifferenceDistance(TDistanceClass::Planets, r.upper->planet.value() - 8);
            QCOMPARE(r.deuterium,
                     MissionConsumption(flying, d, r.duration, 1) + HoldDeuterium(flying, 1));
        }
        CompareRecordsWithLines(run);

        TPlannerRun calc(HeavyFighter(), Current());
        TCalculatorInput round = Calculator(true);
        round.holdHours = 2;
        calc.Calculator(round);
        const std::int32_t oneWay = MissionDuration(10000, 20, 1005, 1);
        QCOMPARE(calc.records.back().duration, 2 * oneWay + 7200);
        QCOMPARE(SecondsAfterNow(*calc.records.back().returnMoment),
                 std::int64_t(2 * oneWay + 7200));
    }

    void recallLine() {
        TPlannerRun run(HeavyFighter(), Current());
        run.FleetSave(FleetSave("1", "100", "8", 7200, 30));
        QVERIFY(!run.error);
        // The cheapest flight still flying out after an hour: one position at 10 %.
        const std::int32_t t = MissionDuration(10000, 2, 1005, 1);
        const std::int32_t fuel =
            MissionConsumption(FlightFleet(run.fleet, {}, Current()), 1005, t, 1);
        const std::string duration = FormatDuration(t, run.texts);
        QVERIFY(
            run.pane.lines.back() ==
            (RecordedLine{clBlue, "Richiamo alle 13:00:00 del 15/12/2026 per il rientro alle "
                                  "14:00:00 del 15/12/2026 --> [1:100:9]  o  [1:100:7]   "
                                  "%Velocità: 10  Partenza alle 12:00:00 del 15/12/2026  "
                                  "Durata viaggio: " +
                                      duration + " Consumo deuterio: " + std::to_string(fuel)}));
        const TResultRecord& r = run.records.back();
        QVERIFY(r.kind == TResultKind::Recall);
        QVERIFY(r.found);
        QCOMPARE(SecondsAfterNow(*r.recall), std::int64_t(3600));
        QCOMPARE(SecondsAfterNow(*r.returnMoment), std::int64_t(7200));
        QVERIFY(r.upper == (TTarget{1, 100, 9}));
        QVERIFY(r.lower == (TTarget{1, 100, 7}));
        QCOMPARE(r.percentage, 10);
        QCOMPARE(r.duration, t);
        QCOMPARE(r.deuterium, fuel);
    }

    void recallLineWhenNoFlightIsLongEnough() {
        // Thirty days: no flight of the search lasts fifteen.
        TPlannerRun run(HeavyFighter(), Current());
        run.FleetSave(FleetSave("1", "100", "8", 30 * 86400 + 1, 30));
        QVERIFY(!run.error);
        const auto& lines = run.pane.lines;
        QVERIFY(lines[lines.size() - 2] ==
                (RecordedLine{clRed, "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"}));
        QVERIFY(lines.back() ==
                (RecordedLine{clRed, "Richiamo alle 12:00:01 del 30/12/2026 per il rientro alle "
                                     "12:00:02 del 14/01/2027 Nessun volo della ricerca dura "
                                     "almeno metà del tempo disponibile"}));
        QVERIFY(!run.records.back().found);
        QCOMPARE(run.records.size(), std::size_t(1));
    }
};

QTEST_APPLESS_MAIN(TestUniversePlanners)
#include "test_universe_planners.moc"
