// The report pane adapter and the moment conversions behind the pickers.

#include "MomentsQt.h"
#include "ReportPaneAdapter.h"

#include <QTest>

#include <stdexcept>

namespace {
// Checks the path from report lines to the pane, and from day numbers to dates and texts. The pane
// tests write through a TReportPaneAdapter, directly or under a Batch that holds the output back
// until it is destroyed, then read lines and colours from the TReportView. The moment tests
// convert doubles, counted in days from 1899-12-30, to QDateTime and back, and compare the texts
// of TLocaleMomentTexts with those QLocale writes for the same moment.
QStringList Lines(const TReportView& pane) {
    QStringList lines;
    for (int row = 0; row < pane.LineCount(); ++row)
        lines.append(pane.LineText(row));
    return lines;
}

QColor LineColor(const TReportView& pane, int index) {
    return pane.LineColor(index);
}
} // namespace

class TestMainPane : public QObject {
    Q_OBJECT

  private slots:
    void linesKeepTheirColours_data() {
        QTest::addColumn<bool>("batched");
        QTest::newRow("at once") << false;
        QTest::newRow("in a batch") << true;
    }

    void linesKeepTheirColours() {
        QFETCH(bool, batched);
        TReportView pane;
        pane.setPlainText(QStringLiteral("start text"));
        TReportPaneAdapter adapter(&pane);
        {
            // A pointer lets one body serve both rows. It is declared inside the block, so a batch
            // ends at the closing brace and its lines are in the pane for the checks that follow.
            std::unique_ptr<TReportPaneAdapter::Batch> batch;
            if (batched)
                batch = std::make_unique<TReportPaneAdapter::Batch>(adapter);
            adapter.SetVerticalScrollBar(false);
            adapter.Clear();
            adapter.SetColor(clBlue);
            adapter.AppendLine("header");
            adapter.SetColor(clGreen);
            adapter.AppendLine("");
            adapter.AppendLine("--> [1:100:9]");
            adapter.SetColor(clMaroon);
            adapter.AppendLine("--> [1:100:10]");
            adapter.SetVerticalScrollBar(true);
            // While the batch lives, the pane must still show the old text, although Clear() and
            // four lines have already gone to the adapter.
            if (batched)
                QCOMPARE(Lines(pane), QStringList{QStringLiteral("start text")});
        }
        // The outer parentheses are needed: the commas inside the braces would otherwise split the
        // macro's arguments.
        QCOMPARE(Lines(pane), (QStringList{"header", "", "--> [1:100:9]", "--> [1:100:10]"}));
        QCOMPARE(LineColor(pane, 0), QColor(0, 0, 255));
        QCOMPARE(LineColor(pane, 2), QColor(0, 128, 0));
        QCOMPARE(LineColor(pane, 3), QColor(128, 0, 0));
        QCOMPARE(pane.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!pane.isReadOnly());
    }

    void aBatchLeftByAnErrorStillReachesThePane() {
        TReportView pane;
        TReportPaneAdapter adapter(&pane);
        try {
            // The throw destroys the batch before the catch block is entered, and that is when the
            // line must reach the pane. Delivery must not throw in its turn, as an exception
            // leaving a destructor during unwinding ends the program.
            const TReportPaneAdapter::Batch batch(adapter);
            adapter.Clear();
            adapter.SetColor(clRed);
            adapter.AppendLine("written before the error");
            throw std::runtime_error("Integer overflow");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(Lines(pane), QStringList{QStringLiteral("written before the error")});
        QCOMPARE(LineColor(pane, 0), QColor(255, 0, 0));
    }

    // An empty line counts like any other, the first one after Clear() included: ten calls give
    // 10, not 9 or 11.
    void tenEmptyLinesAreTenLines() {
        TReportView pane;
        TReportPaneAdapter adapter(&pane);
        adapter.Clear();
        for (int i = 0; i < 10; ++i)
            adapter.AppendLine("");
        QCOMPARE(pane.LineCount(), 10);
    }

    // A batch without Clear() must add to the pane and not replace it: "one" goes in directly,
    // "two" through the batch, "three" directly again.
    void appendingWithoutClearingAddsToWhatIsShown() {
        TReportView pane;
        TReportPaneAdapter adapter(&pane);
        adapter.Clear();
        adapter.AppendLine("one");
        {
            const TReportPaneAdapter::Batch batch(adapter);
            adapter.AppendLine("two");
        }
        adapter.AppendLine("three");
        QCOMPARE(Lines(pane), (QStringList{"one", "two", "three"}));
    }

    void momentsAreWallClockValues_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<QDateTime>("wall");
        // The whole part counts days and the fraction is the time of day: 25569 is 1970-01-01, and
        // 25569.5 is noon on it.
        QTest::newRow("base") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
        QTest::newRow("unix epoch")
            << 25569.0 << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("noon") << 25569.5 << QDateTime(QDate(1970, 1, 1), QTime(12, 0), Qt::UTC);
        // A time that a daylight-saving change skips on many local clocks.
        QTest::newRow("spring gap")
            << 46474.0 + 2.5 / 24 << QDateTime(QDate(2027, 3, 28), QTime(2, 30), Qt::UTC);
    }

    void momentsAreWallClockValues() {
        QFETCH(double, moment);
        QFETCH(QDateTime, wall);
        QCOMPARE(MomentToDateTime(moment), wall);
        QCOMPARE(DateTimeToMoment(wall), moment);
        // A local value converts by its reading, not by its instant.
        const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
        // Where the local clock skips this time, Qt gives an invalid value or a shifted one. There
        // is then no matching reading to convert, so the check is left out.
        if (local.isValid() && local.time() == wall.time())
            QCOMPARE(DateTimeToMoment(local), moment);
    }

    // Texts written fast or from the last date are those the locale writes.
    void momentTextsAsTheLocaleWritesThem() {
        const TLocaleMomentTexts texts;
        const double day = 46371.0; // 2026-12-15
        // One object serves the whole list, so a date kept from the last call must not leak into
        // the next. The moments change day back and forth: day - 0.999 is 00:01:26 on the day
        // before.
        for (const double moment : {day + 0.25, day + 1.75, day + 0.5 + 1.0 / 86400, day + 1.0,
                                    day - 0.999, day + 13.0 / 24 + 7.0 / 1440}) {
            const QDateTime wall = MomentToDateTime(moment);
            QCOMPARE(QString::fromStdString(texts.TimeText(moment)),
                     QLocale::system().toString(wall.time(), LongTimeFormat()));
            QCOMPARE(QString::fromStdString(texts.DateText(moment)),
                     QLocale::system().toString(wall.date(), QLocale::ShortFormat));
        }
    }

    // The texts written without QLocale are QLocale's own, in every format a
    // system may give: 24 and 12 hours, AM/PM before or after, quoted text,
    // month and day names, other digits (which QLocale keeps writing).
    void momentTextsOfAnyFormat_data() {
        QTest::addColumn<QLocale>("words");
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<bool>("direct");
        const QLocale it(QLocale::Italian, QLocale::Italy);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
        const QLocale ar(QLocale::Arabic, QLocale::Egypt);
        const auto row = [](const char* name, const QLocale& words, const char* time,
                            const char* date, bool direct) {
            QTest::newRow(name) << words << QString::fromUtf8(time) << QString::fromUtf8(date)
                                << direct;
        };
        row("it 24 h", it, "HH:mm:ss", "dd/MM/yyyy", true);
        row("it hour alone", it, "H:mm:ss", "d MMMM yyyy", true);
        row("us 12 h", us, "h:mm:ss AP", "M/d/yy", true);
        row("us lower am", us, "hh:mm:ss ap", "dddd, MMMM d, yyyy", true);
        row("us single a", us, "h:mm:ss a", "MMM d, yyyy", true);
        row("us mixed Ap", us, "h.mm.ss Ap", "ddd d MMM yy", true);
        // A capital H keeps the 24-hour count even beside AP, so 13:07:09 is written with 13 and
        // PM.
        row("us H with AP", us, "H:mm:ss AP", "d/M/yyyy", true);
        row("ko AP first", ko, "AP h:mm:ss", "yy. M. d.", true);
        row("de quoted", de, "HH 'Uhr' mm 'und' ss", "dddd, d. MMMM yyyy", true);
        // Two quotes stand for one quote mark, and the single s is quoted text, not seconds:
        // 13:07:09 becomes 13'07's'09.
        row("de quote marks", de, "HH''mm'''s'''ss", "dd.MM.yy", true);
        // The quoted letters are plain text and must not turn HH into a 12-hour field.
        row("de quoted a", de, "HH:mm:ss 'am'", "d.M.yyyy", true);
        row("three h", it, "hhh:mmm:sss", "dd/MM/yyyy", true);
        // Here WritesTimesItself() must answer false, yet the texts have to match QLocale's just
        // as in the other rows.
        row("milliseconds", it, "HH:mm:ss.zzz", "dd/MM/yyyy", false);
        row("arabic digits", ar, "h:mm:ss AP", "d MMMM yyyy", false);
    }

    void momentTextsOfAnyFormat() {
        QFETCH(QLocale, words);
        QFETCH(QString, timeFormat);
        QFETCH(QString, dateFormat);
        QFETCH(bool, direct);
        const TLocaleMomentTexts texts(words, timeFormat, dateFormat);
        QCOMPARE(texts.WritesTimesItself(), direct);
        // Midnight, noon and the seconds around them, a millisecond that
        // rounds up, a daylight-saving gap, days before the base, and more
        // days than are kept, in turns, as departures and returns come.
        const double day = 46371.0; // 2026-12-15
        QList<double> moments = {0.0,
                                 day,
                                 day + 0.5,
                                 day + 0.5 - 1.0 / 86400,
                                 day + 1.0 / 24,
                                 day + 13.0 / 24 + 7.0 / 1440 + 9.0 / 86400,
                                 day + 1 - 0.4 / 86400000,
                                 46474.0 + 2.5 / 24,
                                 -1.25,
                                 -693593.75,
                                 2958465.999};
        // Adds 48 moments in two interleaved runs, one going back a day at a time, the other ahead
        // in steps of 3.4 days and starting over after twelve. Dates thus return after others came
        // between: i = 1 and i = 13 both fall on day + 3.
        for (int i = 0; i < 24; ++i)
            moments << day + (i % 12) * 3.4 + i / 24.0 << day + 0.3 - i;
        for (const double moment : moments) {
            const QDateTime wall = MomentToDateTime(moment);
            QCOMPARE(QString::fromStdString(texts.TimeText(moment)),
                     words.toString(wall.time(), timeFormat));
            QCOMPARE(QString::fromStdString(texts.DateText(moment)),
                     words.toString(wall.date(), dateFormat));
        }
    }

    void clockAndFormats() {
        TSystemClock clock;
        const double before = DateTimeToMoment(WallClockNow());
        const double now = clock.Now();
        // The clock is read after the reference, so it may not be earlier; 1.0 / 86400 is one
        // second, which allows five seconds for a slow machine.
        QVERIFY(now >= before && now - before < 1.0 / 86400 * 5);
        // In Qt's formats t stands for the time zone, which the long time format must not carry.
        QVERIFY(!LongTimeFormat().contains(QLatin1Char('t')));
        QVERIFY(PickerDateFormat().contains(QLatin1String("yyyy")));
        TLocaleMomentTexts texts;
        const double moment = 46371.0 + 12.0 / 24; // 2026-12-15 12:00:00
        QCOMPARE(QString::fromStdString(texts.TimeText(moment)),
                 QLocale::system().toString(QTime(12, 0), LongTimeFormat()));
        QCOMPARE(QString::fromStdString(texts.DateText(moment)),
                 QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat));
    }
};

QTEST_MAIN(TestMainPane)
#include "test_main_pane.moc"
