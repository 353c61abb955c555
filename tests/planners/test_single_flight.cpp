// The command line's single flight against the planners: the calculator's
// flight at one speed setting, and the inputs it refuses.

#include "planners/Planners.h"
#include "planners/SingleFlight.h"

#include "flight/Errors.h"
#include "report/Report.h"
#include "support/CoreDoubles.h"
#include "support/PlannerHarness.h"

#include <QtTest>

Q_DECLARE_METATYPE(TUniverse)

class TestSingleFlight : public QObject {
    Q_OBJECT

  private slots:
    // kestrovia-cli's single flight is the calculator's flight at one speed
    // setting: the same distance, durations, deuterium and fleet lines.
    void singleFlightIsTheCalculatorsFlight_data() {
        QTest::addColumn<TUniverse>("universe");
        QTest::addColumn<int>("mission");
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("target");
        QTest::newRow("classic") << TUniverse{} << int(TMission::Peaceful) << 0 << "2:400:3";
        TUniverse general = Current();
        general.playerClass = TPlayerClass::General;
        general.fleetSpeedWar = 2;
        general.donutSystems = true;
        QTest::newRow("general at war, 5 % steps")
            << general << int(TMission::War) << 2 << "1:450:3";
        QTest::newRow("expedition") << Current() << int(TMission::Expedition) << 10 << "1:100:16";
        TUniverse faster = Current();
        faster.fleetSpeedPeaceful = 2;
        QTest::newRow("expedition at the peaceful speed")
            << faster << int(TMission::Expedition) << 2 << "1:100:16";
    }
    void singleFlightIsTheCalculatorsFlight() {
        QFETCH(TUniverse, universe);
        QFETCH(int, mission);
        QFETCH(int, hold);
        QFETCH(QString, target);
        const QStringList to = target.split(':');
        TCalculatorInput calculator = Calculator();
        calculator.targetGalaxy = to[0].toStdString();
        calculator.targetSystem = to[1].toStdString();
        calculator.targetPlanet = to[2].toStdString();
        calculator.mission = TMission(mission);
        calculator.holdHours = hold;
        const TFleet fleet = FleetOf({{4, 3}, {8, 2}});
        TPlannerRun calc(fleet, universe);
        calc.Calculator(calculator);
        QVERIFY(!calc.error);

        TSingleFlightInput input;
        input.fleet = fleet;
        input.universe = universe;
        input.from = {1, 100, 8};
        input.to = {to[0].toInt(), to[1].toInt(), to[2].toInt()};
        input.mission = TMission(mission);
        input.holdHours = hold;
        const std::int32_t first = FirstSpeedStep(universe);
        QCOMPARE(calc.records.size(),
                 std::size_t((kFullSpeedStep - first) / SpeedStepIncrement(universe) + 1));
        for (std::size_t i = 0; i < calc.records.size(); ++i) {
            input.step = first + std::int32_t(i) * SpeedStepIncrement(universe);
            const TSingleFlight flight = ComputeSingleFlight(input, calc.texts);
            QCOMPARE(flight.duration, calc.records[i].duration);
            QCOMPARE(flight.deuterium, calc.records[i].deuterium);
            QCOMPARE(flight.fleet.fleetSpeed, FlightFleet(fleet, {}, universe).fleetSpeed);

            RecordingPane pane;
            WriteSingleFlight(input, flight, calc.texts, pane);
            // The calculator's lines after its header up to the distance,
            // then its result line without the arrival moment.
            const auto& lines = calc.pane.lines;
            const auto distance = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
                return l.text.rfind("Distanza: ", 0) == 0;
            });
            QVERIFY(distance != lines.end());
            std::vector<RecordedLine> expected(lines.begin() + 1, distance + 1);
            std::string result = calc.ResultLines()[i].text;
            const std::string arrival = calc.texts.ReportTexts[rtAr];
            const std::size_t at = result.find(arrival);
            const std::size_t end = result.find(calc.texts.ReportTexts[rtDv]);
            result.erase(at, end - at);
            expected.push_back({clBlue, result});
            // Then the hold's deuterium beside the flight's.
            const std::string parts = "Deuterio: volo " + std::to_string(flight.parts.flight) +
                                      " + sosta " + std::to_string(flight.parts.hold) + " = " +
                                      std::to_string(flight.deuterium);
            if (hold != 0)
                expected.push_back({clBlue, parts});
            QCOMPARE(flight.parts.flight + flight.parts.hold, flight.deuterium);
            QVERIFY(pane.lines == expected);
        }
    }

    void singleFlightErrors() {
        TSingleFlightInput input;
        input.fleet = FleetOf({});
        input.from = {1, 100, 8};
        input.to = {1, 100, 16};
        input.universe = Current();
        const TLingua texts = BuiltInTexts();
        auto error = [&] {
            try {
                ComputeSingleFlight(input, texts);
            } catch (const EKestrovia& e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        QCOMPARE(error(), QString("Nessuna flotta selezionata!!!"));
        input.fleet = HeavyFighter();
        const QString no16 =
            QStringLiteral("Posizione bersaglio 16 è fuori dall'universo (da 1 a 15)");
        QCOMPARE(error(), no16);
        input.mission = TMission::Holding;
        input.holdHours = 1;
        QCOMPARE(error(), no16);
        input.mission = TMission::Expedition;
        QCOMPARE(error(), QString());
        input.holdHours = 0;
        QCOMPARE(error(), QString("Hold time: 0 hours is out of range (1 to 99)"));
        input.holdHours = 1;
        input.from.planet = 16;
        QCOMPARE(error(), QString("Posizione di partenza 16 è fuori dall'universo (da 1 a 15)"));
        input.holdHours = 100;
        QCOMPARE(error(), QString("Hold time: 100 hours is out of range (1 to 99)"));
    }
};

QTEST_APPLESS_MAIN(TestSingleFlight)
#include "test_single_flight.moc"
