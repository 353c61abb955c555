#include "report/Report.h"

#include "support/CoreDoubles.h"
#include "support/FileBytes.h"

#include <QtTest>

namespace {

const FixedMomentTexts kMoments;

// The built-in texts, with the moment shown as TIME and DATE.
class NamedMoment : public IMomentTexts {
  public:
    std::string TimeText(TMoment) const override { return "TIME"; }
    std::string DateText(TMoment) const override { return "DATE"; }
};
const NamedMoment kNamed;

} // namespace

class TestReport : public QObject {
    Q_OBJECT

    const TLingua m_texts = BuiltInTexts();

  private slots:
    void duration_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0:00:00";
        QTest::newRow("59") << 59 << "0:00:59";
        QTest::newRow("360") << 360 << "0:06:00";
        QTest::newRow("3600") << 3600 << "1:00:00";
        QTest::newRow("2:18:05") << 2 * 3600 + 18 * 60 + 5 << "2:18:05";
        QTest::newRow("a day less a second") << 86399 << "23:59:59";
        QTest::newRow("one day") << 86400 << "1 gg 0:00:00";
        QTest::newRow("1 gg 1:01:01") << 86400 + 3600 + 61 << "1 gg 1:01:01";
        QTest::newRow("two days") << 2 * 86400 << "2 gg 0:00:00";
    }
    void duration() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(Q(FormatDuration(seconds, m_texts)), text);
    }

    void durationTakesTheDaysWordAsItIs() {
        TLingua texts = m_texts;
        texts.ReportTexts[rtGg] = "d";
        QCOMPARE(Q(FormatDuration(86400 + 3600 + 61, texts)), QStringLiteral("1d1:01:01"));
    }

    void summary() {
        RecordingPane pane;
        pane.SetColor(clBlue);
        WriteFleetSummary(FleetOf({{8, 1}, {1, 1}}), m_texts, pane);
        const std::vector<RecordedLine> expected = {
            {clBlue, "Composizione Flotta:"},
            {clNavy, "1 Nave Cargo Piccola  Max velocità: 5000  Capacita di carico: 5000"},
            {clNavy, "1 Nave Riciclatrice  Max velocità: 2000  Capacita di carico: 20000"},
        };
        QVERIFY(pane.lines == expected);
        QVERIFY(pane.color == clNavy);
    }

    void summaryUsesTheLanguagesNames() {
        TLingua texts = m_texts;
        texts.ShipNames[0] = "";
        texts.ShipNames[11] = "  Death Star ";
        RecordingPane pane;
        WriteFleetSummary(FleetOf({{12, 2}, {1, 3}}), texts, pane);
        QCOMPARE(pane.lines.size(), std::size_t(3));
        QCOMPARE(Q(pane.lines[1].text),
                 QStringLiteral("3   Max velocità: 5000  Capacita di carico: 15000"));
        QCOMPARE(Q(pane.lines[2].text),
                 QStringLiteral("2 Death Star  Max velocità: 100  Capacita di carico: 2000000"));
    }

    void resultLines() {
        const TResultTail tail{100, 0, 2 * 3600 + 18 * 60 + 5, 4};
        QCOMPARE(Q(FormatDepartureLine(tail, m_texts, kNamed)),
                 QStringLiteral(" %Velocità: 100  Partenza alle TIME del DATE  Durata viaggio: "
                                "2:18:05 Consumo deuterio: 4"));
        QCOMPARE(Q(FormatArrivalLine(tail, m_texts, kNamed)),
                 QStringLiteral(" %Velocità: 100  Arrivo alle TIME del DATE  Durata viaggio: "
                                "2:18:05 Consumo deuterio: 4"));
        // The moment's own texts.
        const TResultTail noon{50, NoonOfTestDay(), 61, 7};
        QCOMPARE(Q(FormatArrivalLine(noon, m_texts, kMoments)),
                 QStringLiteral(" %Velocità: 50  Arrivo alle 12:00:00 del 15/12/2026  Durata "
                                "viaggio: 0:01:01 Consumo deuterio: 7"));
    }

    void targets_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("home");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("start");
        QTest::newRow("planets 8, 2")
            << "p" << QList<int>{1, 100, 8} << 2 << "--> [1:100:10]  o  [1:100:6]  ";
        QTest::newRow("planets 14, 2") << "p" << QList<int>{1, 100, 14} << 2 << "--> [1:100:12]  ";
        QTest::newRow("planets 2, 2") << "p" << QList<int>{1, 100, 2} << 2 << "--> [1:100:4] ";
        QTest::newRow("planets up to 15")
            << "p" << QList<int>{1, 100, 13} << 2 << "--> [1:100:15]  o  [1:100:11]  ";
        QTest::newRow("planets 16 is not named")
            << "p" << QList<int>{1, 100, 14} << 2 << "--> [1:100:12]  ";
        QTest::newRow("planets down to 1")
            << "p" << QList<int>{1, 100, 3} << 2 << "--> [1:100:5]  o  [1:100:1]  ";
        QTest::newRow("planets, neither") << "p" << QList<int>{1, 100, 0} << 16 << "--> ";
        QTest::newRow("systems 100, 3")
            << "s" << QList<int>{1, 100, 8} << 3 << "--> [1:103:xx]  o [1:97:xx]  ";
        QTest::newRow("systems 498, 2") << "s" << QList<int>{1, 498, 8} << 2 << "--> [1:496:xx]  ";
        QTest::newRow("systems up to 499")
            << "s" << QList<int>{1, 497, 8} << 2 << "--> [1:499:xx]  o [1:495:xx]  ";
        QTest::newRow("galaxies 2, 1")
            << "g" << QList<int>{2, 100, 8} << 1 << "--> [3:xx:xx]  o [1:xx:xx]  ";
        QTest::newRow("galaxies 1, 1") << "g" << QList<int>{1, 100, 8} << 1 << "--> [2:xx:xx] ";
        QTest::newRow("galaxies up to 100")
            << "g" << QList<int>{95, 1, 1} << 5 << "--> [100:xx:xx]  o [90:xx:xx]  ";
        QTest::newRow("galaxies past 100 keep the lower")
            << "g" << QList<int>{96, 1, 1} << 5 << "--> [91:xx:xx]  ";
    }
    void targets() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, home);
        QFETCH(int, n);
        QFETCH(QString, start);
        const THome h{home[0], home[1], home[2]};
        const TResultTail tail{100, 0, 3600 + 23 * 60 + 20, 15};
        const std::string expectedTail = FormatReturnLine(tail, m_texts, kNamed);
        std::string line;
        if (kind == "p")
            line = FormatPlanetTargets(h, n, tail, m_texts, kNamed);
        else if (kind == "s")
            line = FormatSystemTargets(h, n, tail, m_texts, kNamed);
        else
            line = FormatGalaxyTargets(h, n, tail, m_texts, kNamed);
        QCOMPARE(Q(line), start + Q(expectedTail));
    }

    void joinerComesFromTheTextTable() {
        TLingua texts = m_texts;
        texts.TargetLineTexts[tlOr] = " or ";
        const TResultTail tail{100, 0, 60, 1};
        const std::string rest = FormatReturnLine(tail, texts, kNamed);
        QCOMPARE(Q(FormatPlanetTargets({1, 100, 8}, 2, tail, texts, kNamed)),
                 "--> [1:100:10]  or  [1:100:6]  " + Q(rest));
        QCOMPARE(Q(FormatSystemTargets({1, 100, 8}, 3, tail, texts, kNamed)),
                 "--> [1:103:xx]  or [1:97:xx]  " + Q(rest));
        QCOMPARE(Q(FormatGalaxyTargets({2, 100, 8}, 1, tail, texts, kNamed)),
                 "--> [3:xx:xx]  or [1:xx:xx]  " + Q(rest));
        // Only between two targets.
        QCOMPARE(Q(FormatPlanetTargets({1, 100, 2}, 2, tail, texts, kNamed)),
                 "--> [1:100:4] " + Q(rest));
        // The recall line joins its targets the same way and keeps the departure label.
        const TRecallFlight flight{TargetsAt(TDistanceClass::Planets, {1, 100, 8}, 1, TUniverse{}),
                                   tail};
        const std::string recall = FormatRecallLine(0, 0, flight, texts, kNamed);
        QVERIFY(recall.find(" --> [1:100:9]  or  [1:100:7]   %Velocità: 100  Partenza alle ") !=
                std::string::npos);
    }

    void completePlanetLine() {
        const TResultTail tail{100, 0, 3600 + 23 * 60 + 20, 15};
        QCOMPARE(Q(FormatPlanetTargets({1, 100, 8}, 2, tail, m_texts, kNamed)),
                 QStringLiteral(
                     "--> [1:100:10]  o  [1:100:6]   %Velocità: 100  Ritorno alle TIME del DATE  "
                     "Durata viaggio: 1:23:20 Consumo deuterio: 15"));
    }
};

QTEST_APPLESS_MAIN(TestReport)
#include "test_report.moc"
