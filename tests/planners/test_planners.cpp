/*
 * Runs the fleet-save search and the flight calculator against a clock fixed at 15/12/2026
 * 12:00:00 and compares what they leave behind: pane lines with their colours, the result label,
 * the error text and the home coordinates stored in the fleet. A test builds a Run around a fleet,
 * fills an input structure, calls the planner and then reads the Run; a refusal shows up in
 * run.error instead of as an exception. The "_data" slots feed rows to the slot of the same name
 * through QFETCH. Many limits rest on one trip: a heavy fighter flying one planet away at 100 %
 * needs 3519 s, so 7038 s there and back.
 */
#include "planners/Planners.h"

#include "flight/Errors.h"
#include "flight/FormuleOgame.h"
#include "report/Report.h"
#include "support/ClassicFormulas.h"
#include "support/CoreDoubles.h"
#include "support/PlannerHarness.h"

#include <QtTest>

#include <climits>
#include <optional>

namespace {

// A run whose results reach the pane only: the classic report has no recall
// line then.
struct Run : TPlannerRun {
    // The default universe has the classic rules; a test of the other rules passes Current().
    // takeRecords is switched off after the base is built, so a test that wants to see records can
    // set it to true again before it calls a planner.
    explicit Run(TFleet f, TUniverse u = {}) : TPlannerRun(f, u) { takeRecords = false; }
};

// Home is 1:100:planet with an immediate departure. availableSeconds counts from the run's clock
// to the wanted return, so a negative value asks for a return that is already past.
TFleetSaveInput FleetSaveInput(std::int64_t availableSeconds, int toleranceMinutes,
                               const char* planet = "8") {
    TFleetSaveInput input;
    input.galaxy = "1";
    input.system = "100";
    input.planet = planet;
    // Item 0 leaves now, so delayedDeparture can stay unset; item 1 makes the search use it.
    input.departureItem = 0;
    input.wantedReturn = Later(availableSeconds);
    input.toleranceMinutes = toleranceMinutes;
    return input;
}

// The first line of a report. It can be a constant because the run's clock does not move.
std::string Header() {
    return "Elaborazione eseguita il 15/12/2026 12:00:00";
}

} // namespace

class TestFleetSave : public QObject {
    Q_OBJECT

  private slots:
    // The window is the wanted return, 14:00:00, plus and minus 30 minutes. Slower settings than
    // 80 % come home after 14:30:00 and planets further away than 7 do not exist on both sides of
    // planet 8, which leaves 7 differences times 3 settings.
    void workedExample() {
        Run run(HeavyFighter());
        run.FleetSave(FleetSaveInput(7200, 30));
        QVERIFY(!run.error);
        const auto& lines = run.pane.lines;
        // Eight header lines and 21 results: a successful search adds no closing message.
        QCOMPARE(lines.size(), std::size_t(8 + 21));
        const std::vector<RecordedLine> head = {
            {clBlue, Header()},
            {clBlue, "Composizione Flotta:"},
            {clNavy, "1 Caccia Pesante  Max velocità: 10000  Capacita di carico: 100"},
            {clBlue, "Velocità massima flotta: 10000"},
            {clBlue, "Ricerco fra le: 13:30:00 del 15/12/2026  e le 14:30:00 del 15/12/2026"},
            {clBlue, "Durata totale viaggio (A/R): 2:0:0"},
            {clBlue, "Pianeta di partenza: [1:100:8]"},
            {clBlue, "Partenza della flotta alle 12:00:00 del 15/12/2026"},
        };
        QVERIFY(std::equal(head.begin(), head.end(), lines.begin()));

        const TFleet fleet = HeavyFighter();
        // Expected deuterium for a target n planets away at setting v, where v counts tens of
        // percent: c(1, 8) is one planet away at 80 %.
        const auto c = [&](int n, int v) {
            return std::to_string(ConsumptionForPlanets(fleet, n, v));
        };
        // One way takes 1:13:16, which is 4396 s, so the fleet is home after 8792 s at 14:26:32.
        // That is later than the wanted 14:00:00, hence green; the line shows the one-way duration
        // but the moment of the return.
        QVERIFY(lines[8] ==
                (RecordedLine{
                    clGreen, "--> [1:100:9]  o  [1:100:7]   %Velocità: 80  Ritorno alle "
                             "14:26:32 del 15/12/2026  Durata viaggio: 1:13:16 Consumo deuterio: " +
                                 c(1, 8)}));
        QVERIFY(lines[9] ==
                (RecordedLine{
                    clGreen, "--> [1:100:9]  o  [1:100:7]   %Velocità: 90  Ritorno alle "
                             "14:10:18 del 15/12/2026  Durata viaggio: 1:05:09 Consumo deuterio: " +
                                 c(1, 9)}));
        // Twice 3519 s is 7038 s, so the fleet is back at 13:57:18, before the wanted moment,
        // hence maroon.
        QVERIFY(
            lines[10] ==
            (RecordedLine{clMaroon,
                          "--> [1:100:9]  o  [1:100:7]   %Velocità: 100  Ritorno alle "
                          "13:57:18 del 15/12/2026  Durata viaggio: 0:58:39 Consumo deuterio: " +
                              c(1, 10)}));
        // Differences 1 to 7, each at 80 %, 90 % and 100 %, nothing from the other searches.
        for (int n = 1; n <= 7; ++n) {
            for (int i = 0; i < 3; ++i) {
                // Results are grouped by difference, then by rising speed. For n = 2 and i = 1 the
                // index is 8 + 3 + 1 = 12, the 90 % line for [1:100:10] and [1:100:6].
                const RecordedLine& line = lines[8 + (n - 1) * 3 + i];
                const std::string targets = "--> [1:100:" + std::to_string(8 + n) +
                                            "]  o  [1:100:" + std::to_string(8 - n) +
                                            "]   %Velocità: " + std::to_string(80 + 10 * i) + " ";
                QVERIFY2(line.text.rfind(targets, 0) == 0, line.text.c_str());
                QVERIFY(line.color == (i < 2 ? clGreen : clMaroon));
            }
        }
        QCOMPARE(run.Label(), QStringLiteral("21"));
        QCOMPARE(run.captions.size(), std::size_t(21));
        QCOMPARE(run.fleet.HomePlanet, 8);
        // The order matters here: the scroll bar goes off before the first clear and comes back
        // after the last line.
        QCOMPARE(run.pane.calls, (std::vector<std::string>{"bar off", "clear", "clear", "bar on"}));
    }

    void earlyExits_data() {
        QTest::addColumn<bool>("emptyFleet");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("past"); // the line that tells a past moment
        QTest::newRow("empty fleet") << true << 7200 << "Nessuna flotta selezionata!!!"
                                     << "";
        QTest::newRow("return before departure")
            << false << -1 << "Controlla i tempi di partenza e arrivo"
            << "Il ritorno voluto (11:59:59 del 15/12/2026) è nel passato";
    }
    // Both rows stop before the fleet is described, so the report is the header, the reason and
    // the closing message. A return in the past gets one more red line, which belongs between the
    // header and the reason.
    void earlyExits() {
        QFETCH(bool, emptyFleet);
        QFETCH(int, available);
        QFETCH(QString, message);
        QFETCH(QString, past);
        Run run(emptyFleet ? FleetOf({}) : HeavyFighter());
        run.FleetSave(FleetSaveInput(available, 30));
        std::vector<RecordedLine> expected = {
            {clBlue, Header()},
            {clRed, message.toStdString()},
            {clRed, "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"},
        };
        if (!past.isEmpty())
            expected.insert(expected.begin() + 1, {clRed, past.toStdString()});
        // The whole pane is compared, so a stray header line from the search would fail the test
        // too.
        QVERIFY(run.pane.lines == expected);
        QCOMPARE(run.Label(), QStringLiteral("nessuna"));
        // An early exit must still give the scroll bar back.
        QVERIFY(run.pane.verticalBar);
    }

    // Only a return before the departure is refused; an equal one passes the check. The eight
    // header lines are written, but the window closes 1800 s after the departure and the quickest
    // round trip needs 7038 s, so just the closing message follows.
    void returnEqualToDepartureRunsTheSearch() {
        Run run(HeavyFighter());
        run.FleetSave(FleetSaveInput(0, 30));
        QCOMPARE(run.pane.lines.size(), std::size_t(9));
        QCOMPARE(run.pane.lines[5].text, std::string("Durata totale viaggio (A/R): 0:0:0"));
        QVERIFY(run.pane.lines[8] ==
                (RecordedLine{clRed, "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"}));
    }

    // Difference 1 at 100 % is a round trip of 7038 s for one heavy fighter.
    void window_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("green");
        // The fleet is back 60 s before the wanted moment and the tolerance is 1 minute: both ends
        // of the window are included. With 61 s, in the next row, the line disappears.
        QTest::newRow("exactly the tolerance early") << 7038 + 60 << 1 << true << false;
        QTest::newRow("one second more") << 7038 + 61 << 1 << false << false;
        QTest::newRow("exactly the tolerance late") << 7038 - 60 << 1 << true << true;
        QTest::newRow("one second more late") << 7038 - 61 << 1 << false << false;
        // Zero tolerance still accepts an exact hit, and an exact hit has the colour of an early
        // return. Green starts one second later, as the next row shows.
        QTest::newRow("back exactly at the wanted moment") << 7038 << 0 << true << false;
        QTest::newRow("back one second later") << 7037 << 1 << true << true;
    }
    void window() {
        QFETCH(int, available);
        QFETCH(int, tolerance);
        QFETCH(bool, listed);
        QFETCH(bool, green);
        Run run(HeavyFighter());
        run.FleetSave(FleetSaveInput(available, tolerance));
        // The search may list other pairs and speeds as well, so the line is picked by its start.
        // Only the 100 % line of difference 1 has the 7038 s the rows are built on.
        const std::string pair = "--> [1:100:9]  o  [1:100:7]   %Velocità: 100 ";
        std::optional<RecordedLine> found;
        for (const auto& line : run.pane.lines)
            if (line.text.rfind(pair, 0) == 0)
                found = line;
        QCOMPARE(found.has_value(), listed);
        if (listed)
            QVERIFY(found->color == (green ? clGreen : clMaroon));
    }

    // The wanted moment is hit exactly, yet a tolerance of -1 puts the start of the window 60 s
    // after it and the end 60 s before it, so no moment can lie inside.
    void negativeToleranceAcceptsNothing() {
        Run run(HeavyFighter());
        run.FleetSave(FleetSaveInput(7038, -1));
        QVERIFY(run.ResultLines().empty());
        QCOMPARE(run.pane.lines.back().text,
                 std::string("Nessuna soluzione trovata...modifica i tempi di arrivo!!!"));
        QCOMPARE(run.Label(), QStringLiteral("nessuna"));
    }

    // A home outside the universe is refused before anything is written,
    // under either rules, with the field named; it is stored all the same.
    void homeOutsideTheUniverseIsRefused_data() {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("galaxy");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("planet");
        QTest::addColumn<QString>("message");
        // The rows expect the same limits under both rules: 9 galaxies, 499 systems and 15
        // positions.
        const QString outside = QStringLiteral(" è fuori dall'universo (da 1 a ");
        for (const bool current : {false, true}) {
            const char* rules = current ? "current, " : "classic, ";
            // A pointer is returned because a plain auto return type would turn the reference from
            // newRow into a copy, and QTestData cannot be copied. The temporary name may die here,
            // since newRow keeps its own copy of the tag.
            auto row = [&](const char* name) {
                return &QTest::newRow((rules + std::string(name)).c_str());
            };
            *row("planet 0") << current << "1"
                             << "100"
                             << "0"
                             << "Posizione di partenza 0" + outside + "15)";
            *row("planet 16") << current << "1"
                              << "100"
                              << "16"
                              << "Posizione di partenza 16" + outside + "15)";
            *row("huge planet") << current << "1"
                                << "100"
                                << "1000000000"
                                << "Posizione di partenza 1000000000" + outside + "15)";
            *row("system typed as 000") << current << "1"
                                        << "000"
                                        << "8"
                                        << "Sistema di partenza 0" + outside + "499)";
            *row("system 500") << current << "1"
                               << "500"
                               << "8"
                               << "Sistema di partenza 500" + outside + "499)";
            *row("galaxy 0 first") << current << "0"
                                   << "0"
                                   << "0"
                                   << "Galassia di partenza 0" + outside + "9)";
            *row("galaxy 12") << current << "12"
                              << "250"
                              << "8"
                              << "Galassia di partenza 12" + outside + "9)";
            *row("negative galaxy") << current << "-1"
                                    << "250"
                                    << "8"
                                    << "Galassia di partenza -1" + outside + "9)";
        }
    }

    // The same bad coordinates go through three runs: as the fleet-save home, as the calculator's
    // home and as the calculator's target. The message holds the parsed number, so "000" is
    // reported as 0, and when all three fields are bad the galaxy is the one named.
    void homeOutsideTheUniverseIsRefused() {
        QFETCH(bool, current);
        QFETCH(QString, galaxy);
        QFETCH(QString, system);
        QFETCH(QString, planet);
        QFETCH(QString, message);
        // A tolerance of 1000000 minutes would accept practically any trip, so an empty pane shows
        // that the search was never reached and not that it found nothing.
        TFleetSaveInput input = FleetSaveInput(7200, 1000000);
        input.galaxy = galaxy.toStdString();
        input.system = system.toStdString();
        input.planet = planet.toStdString();
        Run run(HeavyFighter(), current ? Current() : TUniverse{});
        // Recording is on so that the empty record list below means something.
        run.takeRecords = true;
        run.FleetSave(input);
        QCOMPARE(run.error.value_or(""), message);
        QVERIFY(run.pane.lines.empty());
        QVERIFY(run.records.empty());
        // The home is stored before its range is checked, so the fleet keeps the refused values.
        QCOMPARE(run.fleet.HomeGalaxy, galaxy.toInt());
        QCOMPARE(run.fleet.HomePlanet, planet.toInt());

        TCalculatorInput calc = Calculator();
        calc.galaxy = input.galaxy;
        calc.system = input.system;
        calc.planet = input.planet;
        Run calculator(HeavyFighter(), current ? Current() : TUniverse{});
        calculator.Calculator(calc);
        QCOMPARE(calculator.error.value_or(""), message);
        QVERIFY(calculator.pane.lines.empty());

        // The target is named as the target.
        std::swap(calc.galaxy, calc.targetGalaxy);
        std::swap(calc.system, calc.targetSystem);
        std::swap(calc.planet, calc.targetPlanet);
        // After the swap the home is the valid 1:100:9 and the bad coordinates are the target, so
        // the refusal can come from the target check alone.
        Run target(HeavyFighter(), current ? Current() : TUniverse{});
        target.Calculator(calc);
        QCOMPARE(target.error.value_or(""), QString(message).replace(QStringLiteral(" di partenza"),
                                                                     QStringLiteral(" bersaglio")));
    }

    // Home 1:1:1 reaches every difference of the classic universe.
    void everyPairFromTheFirstPlanet() {
        // The tolerance of 60000000 s opens the window far beyond the slowest trip, so no result
        // is lost to time and the count depends on the universe's size alone. From planet 1 only
        // the upper neighbour of each pair exists.
        Run run(HeavyFighter());
        TFleetSaveInput input = FleetSaveInput(7200, 1000000, "1");
        input.system = "1";
        run.FleetSave(input);
        // 14 planet, 498 system and 8 galaxy differences at ten settings each.
        QCOMPARE(run.Label(), QStringLiteral("5200"));
        QCOMPARE(run.ResultLines().size(), std::size_t(5200));
        // Planets come first, then systems, then galaxies, so the last line is the furthest galaxy
        // at full speed.
        QCOMPARE(run.ResultLines().back().text.rfind("--> [9:xx:xx]  %Velocità: 100 ", 0),
                 std::size_t(0));
        // Planet 15 is the last one; a difference of 15 from planet 1 must not be tried.
        QVERIFY(!run.HasLineContaining("[1:1:16]"));
    }

    // The report repeats the text of the field while the fleet gets the number. The leading zero
    // does not make it octal: 0100 is stored as 100.
    void systemTypedWithZerosIsWrittenAsTyped() {
        Run run(HeavyFighter());
        TFleetSaveInput input = FleetSaveInput(7200, 30);
        input.system = "0100";
        run.FleetSave(input);
        QVERIFY(run.HasLineContaining("Pianeta di partenza: [1:0100:8]"));
        QCOMPARE(run.fleet.HomeSystem, 100);
    }

    // Departure and wanted return are both moved back by a day, so the 7200 s between them remain
    // and the 21 results of workedExample come out again. A departure counted from now would lie
    // after the return and end the search early.
    void delayedDepartureInThePastIsUsed() {
        Run run(HeavyFighter());
        TFleetSaveInput input = FleetSaveInput(7200 - 86400, 30);
        input.departureItem = 1;
        input.delayedDeparture = Later(-86400);
        run.FleetSave(input);
        QCOMPARE(run.Label(), QStringLiteral("21"));
    }

    // All fields are parsed before any is stored: the galaxy "1" is valid, but the bad planet
    // leaves the old galaxy 4 in place. The pane has already been cleared once by then, so the
    // previous report is gone.
    void badCoordinateStoresNothing() {
        TFleet fleet = HeavyFighter();
        fleet.HomeGalaxy = 4;
        Run run(fleet);
        TFleetSaveInput input = FleetSaveInput(7200, 30);
        input.planet = "abc";
        run.FleetSave(input);
        QCOMPARE(run.error.value_or(""), QStringLiteral("'abc' is not a valid integer value"));
        QCOMPARE(run.fleet.HomeGalaxy, 4);
        QVERIFY(run.pane.lines.empty());
        QCOMPARE(run.pane.calls, (std::vector<std::string>{"bar off", "clear"}));
    }

    // Moments must fit a signed 32-bit count of seconds. This check comes after the home is
    // stored, hence galaxy 2 in the fleet, but before the first line is written.
    void returnAfter2038IsRefused() {
        Run run(HeavyFighter());
        TFleetSaveInput input = FleetSaveInput(0, 30);
        input.galaxy = "2";
        // The sum is done in 64 bits because INT_MAX + 1 would overflow an int.
        input.wantedReturn = SecondsToMoment(std::int64_t{INT_MAX} + 1);
        run.FleetSave(input);
        QCOMPARE(run.error.value_or(""),
                 QStringLiteral("Moments after 2038-01-19 03:14:07 are not accepted"));
        QCOMPARE(run.fleet.HomeGalaxy, 2);
        QVERIFY(run.pane.lines.empty());
        // The last second that fits is accepted.
        Run last(HeavyFighter());
        input.wantedReturn = SecondsToMoment(INT_MAX);
        // With a tolerance of 30 minutes the end of the window would lie 1800 s past the last
        // second that fits; zero keeps it on that second.
        input.toleranceMinutes = 0;
        last.FleetSave(input);
        QVERIFY(!last.error);
    }

    void toleranceTooLargeOverflows() {
        Run run(HeavyFighter());
        // INT_MAX / 60 + 1 is 35791395 minutes, or 2147483700 s, the first whole minute above
        // INT_MAX (2147483647). The conversion to seconds has to report this and not wrap.
        run.FleetSave(FleetSaveInput(7200, INT_MAX / 60 + 1));
        QCOMPARE(run.error.value_or(""), QStringLiteral("Integer overflow"));
    }
};

class TestCalculator : public QObject {
    Q_OBJECT

    static TCalculatorInput Input(TCalculatorMode mode, TMoment moment = 0,
                                  bool roundTrip = false) {
        // The trip goes from 1:100:8 to 1:100:9. What moment means depends on the mode: the
        // departure when it is delayed, the arrival when that is fixed, and nothing when the fleet
        // leaves now.
        TCalculatorInput input = Calculator(roundTrip);
        input.mode = mode;
        input.moment = moment;
        return input;
    }

  private slots:
    void departureModesListTenLines_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("departureOffset");
        QTest::newRow("leave now") << int(TCalculatorMode::ImmediateDeparture) << 0;
        QTest::newRow("leave later") << int(TCalculatorMode::DelayedDeparture) << 3600;
        QTest::newRow("leave in the past") << int(TCalculatorMode::DelayedDeparture) << -86400;
    }
    // A past departure is reported but not refused: one red line goes in under the header and the
    // ten results still follow, counted from that past moment.
    void departureModesListTenLines() {
        QFETCH(int, mode);
        QFETCH(int, departureOffset);
        Run run(HeavyFighter());
        run.Calculator(Input(TCalculatorMode(mode), Later(departureOffset)));
        QVERIFY(!run.error);
        std::vector<RecordedLine> head = {
            {clBlue, Header()},
            {clBlue, "Composizione Flotta:"},
            {clNavy, "1 Caccia Pesante  Max velocità: 10000  Capacita di carico: 100"},
            {clBlue, "Velocità massima flotta: 10000"},
            {clBlue, "Distanza: 1005"},
            {clBlue, "Pianeta di partenza: [1:100:8]"},
            {clBlue, "Pianeta bersaglio: [1:100:9]"},
            {clBlue, "Solo andata"},
        };
        if (departureOffset < 0)
            head.insert(head.begin() + 1,
                        {clRed, "La partenza (12:00:00 del 14/12/2026) è nel passato"});
        QCOMPARE(run.pane.lines.size(), head.size() + 10);
        QVERIFY(std::equal(head.begin(), head.end(), run.pane.lines.begin()));
        const TFleet fleet = HeavyFighter();
        for (int v = 1; v <= 10; ++v) {
            // 1005 is the distance the header reports for neighbouring planets; v counts tens of
            // percent.
            const int d = FlightDuration(10000, v, 1005);
            const TResultTail tail{v * 10, Later(departureOffset + d), d,
                                   ConsumptionForPlanets(fleet, 1, v)};
            // head.size() already includes the red line, if there is one, and v starts at 1, so v
            // = 1 is the first line after the header.
            QVERIFY(run.pane.lines[head.size() - 1 + v] ==
                    (RecordedLine{clBlue, FormatArrivalLine(tail, run.texts, run.moments)}));
        }
        QCOMPARE(run.Label(), QStringLiteral("10"));
        QCOMPARE(run.fleet.HomePlanet, 8);
    }

    // Only time is doubled: at 100 % the line says 7038 s, while the consumption stays that of
    // ConsumptionForPlanets, as for one way.
    void roundTripDoublesDurationsNotConsumption() {
        Run oneWay(HeavyFighter());
        oneWay.Calculator(Input(TCalculatorMode::ImmediateDeparture));
        Run both(HeavyFighter());
        both.Calculator(Input(TCalculatorMode::ImmediateDeparture, 0, true));
        const TFleet fleet = HeavyFighter();
        for (int v = 1; v <= 10; ++v) {
            const int d = 2 * FlightDuration(10000, v, 1005);
            const TResultTail tail{v * 10, Later(d), d, ConsumptionForPlanets(fleet, 1, v)};
            // The moment is the fleet home again, labelled so.
            QCOMPARE(both.pane.lines[7 + v].text, FormatReturnLine(tail, both.texts, both.moments));
        }
    }

    void fixedArrivalSkipsPastDepartures() {
        // Far ahead: all ten, departures growing with the setting.
        Run far(HeavyFighter());
        far.Calculator(Input(TCalculatorMode::FixedArrival, Later(86400)));
        QCOMPARE(far.ResultLines().size(), std::size_t(10));
        const int d10 = FlightDuration(10000, 10, 1005);
        const TResultTail last{100, Later(86400 - d10), d10,
                               ConsumptionForPlanets(HeavyFighter(), 1, 10)};
        // Departure is the arrival less the flight time, so the fastest setting leaves last and
        // closes the list.
        QCOMPARE(far.pane.lines.back().text, FormatDepartureLine(last, far.texts, far.moments));

        // A departure exactly now is still listed.
        Run exact(HeavyFighter());
        exact.Calculator(Input(TCalculatorMode::FixedArrival, Later(d10)));
        // At 90 % the flight takes 3909 s against 3519 s, so that departure would lie 390 s in the
        // past; the slower settings lie further back still.
        QCOMPARE(exact.ResultLines().size(), std::size_t(1));
    }

    void workedExample_data() {
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<int>("results");
        QTest::newRow("one way") << false << 1;
        QTest::newRow("round trip") << true << 0;
    }
    // One way, 3600 s less 3519 s leaves 81 s, a departure at 12:01:21; 90 % would already be too
    // slow. There and back needs 7038 s, so no setting fits.
    void workedExample() {
        QFETCH(bool, roundTrip);
        QFETCH(int, results);
        Run run(HeavyFighter());
        run.Calculator(Input(TCalculatorMode::FixedArrival, Later(3600), roundTrip));
        const auto lines = run.ResultLines();
        QCOMPARE(int(lines.size()), results);
        if (results == 1) {
            QVERIFY(lines[0].text.rfind(" %Velocità: 100  Partenza alle 12:01:21 del 15/12/2026",
                                        0) == 0);
            QCOMPARE(run.Label(), QStringLiteral("1"));
        } else {
            QVERIFY(
                run.pane.lines.back() ==
                (RecordedLine{clRed, "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"}));
            QCOMPARE(run.Label(), QStringLiteral("nessuna"));
        }
    }

    // Unlike the fleet-save search, the calculator writes neither the closing message nor the
    // label for an empty fleet, so the label keeps its former text.
    void emptyFleetLeavesTheLabel() {
        Run run(FleetOf({}));
        run.Calculator(Input(TCalculatorMode::ImmediateDeparture));
        const std::vector<RecordedLine> expected = {{clBlue, Header()},
                                                    {clRed, "Nessuna flotta selezionata!!!"}};
        QVERIFY(run.pane.lines == expected);
        QVERIFY(run.captions.empty());
        QVERIFY(run.pane.verticalBar);
    }

    // The target is parsed before the home is stored: galaxy "3" is valid, yet the fleet still has
    // its initial 0.
    void badTargetStoresNothing() {
        Run run(HeavyFighter());
        TCalculatorInput input = Input(TCalculatorMode::ImmediateDeparture);
        input.galaxy = "3";
        input.targetSystem = "x1y";
        run.Calculator(input);
        QCOMPARE(run.error.value_or(""), QStringLiteral("'x1y' is not a valid integer value"));
        QCOMPARE(run.fleet.HomeGalaxy, 0);
        QVERIFY(run.pane.lines.empty());
    }
};

// Two test classes share this program, so main is written by hand. The results are joined with |=
// so that the second class runs after a failure in the first and a failure in either gives a
// non-zero exit status.
int main(int argc, char* argv[]) {
    int status = 0;
    TestFleetSave fleetSave;
    status |= QTest::qExec(&fleetSave, argc, argv);
    TestCalculator calculator;
    status |= QTest::qExec(&calculator, argc, argv);
    return status;
}
#include "test_planners.moc"
