// What a report says about the inputs it was computed for: the departure the
// fleet-save search used, moments that are already past (against the clock
// the run was given), and the calculator's trip and fixed arrival.

#include "planners/Planners.h"

#include "support/PlannerHarness.h"

#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

// A run whose results reach the pane only, as the classic window has them.
struct Run : TPlannerRun {
    explicit Run(TFleet f) : TPlannerRun(f) { takeRecords = false; }
};

// The label in front of the moment in a result line tells which moment it is. calculatorTrip
// demands one of the three and forbids the other two.
const std::string kReturnHome = " Ritorno alle ";
const std::string kArrival = " Arrivo alle ";
const std::string kDeparture = " Partenza alle ";

// Red marks both the past-moment lines and the failure messages. They are returned in pane order,
// so comparing the list also checks the order in which they are told.
std::vector<std::string> RedLines(const TPlannerRun& run) {
    std::vector<std::string> red;
    for (const auto& line : run.pane.lines)
        if (line.color == clRed)
            red.push_back(line.text);
    return red;
}

} // namespace

class TestReportInputs : public QObject {
    Q_OBJECT

  private slots:
    // Offsets from the run's clock; an offset of 0 is now, which is not past.
    void fleetSavePastMoments_data() {
        QTest::addColumn<bool>("delayed");
        QTest::addColumn<int>("departure");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("now and later") << false << 0 << 7200 << QStringList{};
        QTest::newRow("delayed departure now") << true << 0 << 7200 << QStringList{};
        QTest::newRow("delayed departure a second ago")
            << true << -1 << 7200
            << QStringList{"La partenza (11:59:59 del 15/12/2026) è nel passato"};
        // 18 minutes and 2 hours before noon is 09:42:00. The return is still two hours after the
        // departure, so the search runs and the two red lines are the only ones.
        QTest::newRow("departure and return past")
            << true << -18 * 60 - 7200 << -18 * 60
            << QStringList{"La partenza (09:42:00 del 15/12/2026) è nel passato",
                           "Il ritorno voluto (11:42:00 del 15/12/2026) è nel passato"};
        // Here the wanted return lies before the departure, so the search is refused: the past
        // moment is told first, then the reason, then the closing message.
        QTest::newRow("return past, leaving now")
            << false << 0 << -60
            << QStringList{"Il ritorno voluto (11:59:00 del 15/12/2026) è nel passato",
                           "Controlla i tempi di partenza e arrivo",
                           "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"};
        // The picker of a departure "Immediata" does not count.
        QTest::newRow("old picker, leaving now") << false << -86400 << 7200 << QStringList{};
    }
    // Each row is checked twice: which red lines appear and in what order, and whether the header
    // names the departure that was really used.
    void fleetSavePastMoments() {
        QFETCH(bool, delayed);
        QFETCH(int, departure);
        QFETCH(int, wanted);
        QFETCH(QStringList, told);
        Run run(HeavyFighter());
        TFleetSaveInput input;
        input.galaxy = "1";
        input.system = "100";
        input.planet = "8";
        input.departureItem = delayed ? 1 : 0;
        // Filled in for immediate departures too, so the "old picker" row proves that a value a
        // day old is ignored while departureItem is 0.
        input.delayedDeparture = Later(departure);
        input.wantedReturn = Later(wanted);
        run.FleetSave(input);
        QVERIFY(!run.error);
        QStringList actual;
        for (const std::string& line : RedLines(run))
            actual << QString::fromStdString(line);
        QCOMPARE(actual, told);
        // Told right under the header, before the fleet.
        for (qsizetype i = 0; i < told.size() && told[i].contains("passato"); ++i)
            QCOMPARE(QString::fromStdString(run.pane.lines[1 + i].text), told[i]);

        // The report states the departure it used, delayed or now.
        const std::string used = "Partenza della flotta alle " +
                                 run.moments.TimeText(delayed ? Later(departure) : kNow) + " del " +
                                 run.moments.DateText(delayed ? Later(departure) : kNow);
        // The home line is written only once the times have been accepted, so it tells whether the
        // search ran. The departure line must appear in exactly those cases.
        const bool searched = run.HasLineContaining("Pianeta di partenza");
        QCOMPARE(run.HasLineContaining(used), searched);
        // A refusal is allowed only when the return lies before the departure; otherwise a missing
        // search would slip through the comparison above.
        QVERIFY(searched || wanted < departure);
    }

    void calculatorPastMoments_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("told");
        // The moment is an hour old, but a fleet that leaves now does not use it, so nothing is
        // told.
        QTest::newRow("leaving now, old picker")
            << int(TCalculatorMode::ImmediateDeparture) << -3600 << "";
        QTest::newRow("delayed departure ahead")
            << int(TCalculatorMode::DelayedDeparture) << 3600 << "";
        QTest::newRow("delayed departure past")
            << int(TCalculatorMode::DelayedDeparture) << -3600
            << "La partenza (11:00:00 del 15/12/2026) è nel passato";
        QTest::newRow("fixed arrival now") << int(TCalculatorMode::FixedArrival) << 0 << "";
        // One second is enough to be past, while the row above shows that an arrival exactly now
        // is not.
        QTest::newRow("fixed arrival past")
            << int(TCalculatorMode::FixedArrival) << -1
            << "L'arrivo prefissato (11:59:59 del 15/12/2026) è nel passato";
    }
    void calculatorPastMoments() {
        QFETCH(int, mode);
        QFETCH(int, offset);
        QFETCH(QString, told);
        TCalculatorInput input = Calculator();
        input.mode = TCalculatorMode(mode);
        input.moment = Later(offset);
        Run run(HeavyFighter());
        run.Calculator(input);
        QVERIFY(!run.error);
        // PastMoments is also called directly with the same clock, so its answer and the line in
        // the pane are checked against each other.
        const std::vector<TPastMoment> past = PastMoments(input, kNow);
        QCOMPARE(past.empty(), told.isEmpty());
        if (told.isEmpty()) {
            // Nothing to tell means that the line under the header is already the fleet's, which
            // is not red.
            QVERIFY(run.pane.lines[1].color != clRed);
            return;
        }
        QVERIFY(run.pane.lines[1] == (RecordedLine{clRed, told.toStdString()}));
        QCOMPARE(past.front().moment, input.moment);
    }

    // In every language the moment stands where the text puts it.
    void pastMomentFollowsTheLanguage() {
        Run run(HeavyFighter());
        // The whole moment, time and date, replaces %1 wherever the text has it, here at the
        // start. Time and date are joined by the rtDel text, so " on " must show up in the result
        // as well. Both texts are changed before the run, which reads them while writing.
        run.texts.RunTexts[rnPastReturn] = "%1: return already gone";
        run.texts.ReportTexts[rtDel] = " on ";
        TFleetSaveInput input;
        input.galaxy = "1";
        input.system = "100";
        input.planet = "8";
        input.wantedReturn = Later(-60);
        run.FleetSave(input);
        QVERIFY(run.HasLineContaining("11:59:00 on 15/12/2026: return already gone"));
    }

    // The calculator's header says one way or round trip, and the fixed
    // moment; a round trip's lines give the moment the fleet is home with
    // the fleet-save lines' label.
    void calculatorTrip_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QString>("label");
        QTest::newRow("now, one way") << int(TCalculatorMode::ImmediateDeparture) << false
                                      << "Solo andata" << QString::fromStdString(kArrival);
        QTest::newRow("now, round trip")
            << int(TCalculatorMode::ImmediateDeparture) << true << "Andata e ritorno"
            << QString::fromStdString(kReturnHome);
        QTest::newRow("later, round trip")
            << int(TCalculatorMode::DelayedDeparture) << true << "Andata e ritorno"
            << QString::fromStdString(kReturnHome);
        // With a fixed arrival the header carries the given moment and the result lines carry the
        // departures to choose from, so one way and round trip share the departure label.
        QTest::newRow("fixed arrival, one way")
            << int(TCalculatorMode::FixedArrival) << false
            << "Solo andata, arrivo prefissato alle 14:00:00 del 16/12/2026"
            << QString::fromStdString(kDeparture);
        QTest::newRow("fixed arrival, round trip")
            << int(TCalculatorMode::FixedArrival) << true
            << "Andata e ritorno, di nuovo a casa alle 14:00:00 del 16/12/2026"
            << QString::fromStdString(kDeparture);
    }
    void calculatorTrip() {
        QFETCH(int, mode);
        QFETCH(bool, roundTrip);
        QFETCH(QString, trip);
        QFETCH(QString, label);
        TCalculatorInput input = Calculator(roundTrip);
        input.mode = TCalculatorMode(mode);
        // 26 hours from noon is 14:00:00 on 16/12/2026. That is far enough ahead for a round trip
        // at the slowest setting, so all ten results are there in each mode.
        input.moment = Later(86400 + 7200);
        Run run(HeavyFighter());
        run.Calculator(input);
        QVERIFY(!run.error);
        const auto results = run.ResultLines();
        // Checked before results[0] is read; a shorter list would also mean that some settings
        // were dropped.
        QCOMPARE(results.size(), std::size_t(10));
        // The trip line closes the header, right before the first result.
        const auto first = std::find(run.pane.lines.begin(), run.pane.lines.end(), results[0]);
        // The two lines before the first result are read next, so it must not be the first line of
        // the pane.
        QVERIFY(first != run.pane.lines.begin());
        QVERIFY(*(first - 1) == (RecordedLine{clBlue, trip.toStdString()}));
        QCOMPARE(QString::fromStdString((first - 2)->text),
                 QString("Pianeta bersaglio: [1:100:9]"));
        for (const auto& line : results) {
            QVERIFY2(line.text.find(label.toStdString()) != std::string::npos, line.text.c_str());
            // A line with two labels would pass the check above, so the other two are ruled out as
            // well.
            for (const std::string& other : {kReturnHome, kArrival, kDeparture})
                if (other != label.toStdString())
                    QVERIFY2(line.text.find(other) == std::string::npos, line.text.c_str());
        }
    }

    // An empty fleet keeps its short report: header and message.
    void emptyFleetCalculatorHasNoTripLine() {
        // A round trip is asked for, so a trip line written before the fleet check would show up
        // as a third line.
        Run run(FleetOf({}));
        run.Calculator(Calculator(true));
        QCOMPARE(run.pane.lines.size(), std::size_t(2));
    }
};

// One class and no widgets: the macro supplies main with a QCoreApplication, so the test runs
// without a display.
QTEST_GUILESS_MAIN(TestReportInputs)
#include "test_report_inputs.moc"
