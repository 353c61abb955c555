// Saving the report pane: as text or as CSV of its results, a cancelled
// save, and a save that fails.

#include "Main.h"
#include "MessageBoxes.h"
#include "MomentsQt.h"
#include "SpinEdit.h"
#include "flight/Errors.h"
#include "localisation/Lingua.h"
#include "planners/Planners.h"
#include "planners/ResultCsv.h"
#include "support/ReportViewTest.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

std::vector<TResultRecord> SampleRecords() {
    TResultRecord fleetSave;
    fleetSave.upper = TTarget{1, 100, 10};
    fleetSave.lower = TTarget{1, 100, 6};
    fleetSave.percentage = 100;
    fleetSave.departure = 46371.5;
    fleetSave.returnMoment = 46371.5 + 10000.0 / 86400;
    fleetSave.duration = 5000;
    fleetSave.deuterium = 15;
    fleetSave.color = clGreen;
    TResultRecord arrival;
    arrival.kind = TResultKind::Arrival;
    arrival.target = TTarget{2, 3, 4};
    arrival.percentage = 10;
    arrival.departure = 46371.0;
    arrival.arrival = 46372.25;
    arrival.duration = 108000;
    arrival.deuterium = 2147483647;
    arrival.color = clBlue;
    TResultRecord recall;
    recall.kind = TResultKind::Recall;
    recall.departure = 46371.5;
    recall.recall = 46371.75;
    recall.returnMoment = 46372.0;
    recall.found = false;
    recall.color = clRed;
    return {fleetSave, arrival, recall};
}

// RFC 4180 read back: fields split at commas outside quotes, rows at CRLF.
QList<QStringList> ParseCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

QStringList Q(const std::vector<std::string>& fields) {
    QStringList list;
    for (const std::string& f : fields)
        list.append(QString::fromStdString(f));
    return list;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestReportSave : public TReportViewTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartReportTest()); }
    void cleanup() { EndReportTest(); }

    void savesTheReportAsText() {
        QTemporaryDir dir;
        m_dialog.name = dir.filePath(QStringLiteral("report.txt"));
        QVERIFY(WriteAll(m_dialog.name, "an older report, longer than the new one\n"
                                        "and with more lines than it\n"
                                        "the end\n\n\n\n\n\n\n\n\n\n\n\n"));
        std::unique_ptr<QMenu> menu(m_view->CreateContextMenu());
        menu->findChild<QAction*>(QStringLiteral("ReportSave"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(m_dialog.asked, 1);
        QVERIFY(!m_dialog.offeredCsv); // no results, no CSV
        QCOMPARE(ReadAll(m_dialog.name),
                 QByteArray("line 0\nline 1\nline 2 velocit\xC3\xA0\nline 3\nline 4\nline 5\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
    }

    void savesTheResultsAsCsv() {
        const std::vector<TResultRecord> records = SampleRecords();
        {
            const TReportPaneAdapter::Batch batch(*m_adapter);
            m_adapter->Clear();
            m_adapter->AppendLine("header");
            for (const TResultRecord& record : records) {
                m_adapter->AppendLine("a result");
                m_adapter->AppendRecord(record);
            }
        }
        QTemporaryDir dir;
        m_dialog.name = dir.filePath(QStringLiteral("report.csv"));
        m_dialog.chooseCsv = true;
        std::unique_ptr<QMenu> menu(m_view->CreateContextMenu());
        menu->findChild<QAction*>(QStringLiteral("ReportSave"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(m_dialog.offeredCsv);

        const QList<QStringList> rows = ParseCsv(ReadAll(m_dialog.name));
        QCOMPARE(rows.size(), qsizetype(records.size() + 1));
        QCOMPARE(rows[0], Q(ResultCsvHeader()));
        for (std::size_t i = 0; i < records.size(); ++i)
            QCOMPARE(rows[qsizetype(i + 1)], Q(ResultCsvFields(records[i])));
        QCOMPARE(rows[1][rows[0].indexOf("duration_seconds")], QStringLiteral("5000"));
        QCOMPARE(rows[2][rows[0].indexOf("deuterium")], QStringLiteral("2147483647"));
        QCOMPARE(rows[2][rows[0].indexOf("arrival")], QStringLiteral("2026-12-16 06:00:00"));

        // A new report drops the results of the old one.
        WriteLines(*m_adapter);
        QCOMPARE(m_view->ReportCsv(), QByteArray::fromStdString(CsvRow(ResultCsvHeader())));
    }

    // A planner's run in the window, saved as CSV: one row per record of
    // the same run through the core.
    void savesThePlannersRecordsAsCsv_data() {
        QTest::addColumn<bool>("fleetSave");
        QTest::newRow("fleet save") << true;
        QTest::newRow("calculator") << false;
    }

    void savesThePlannersRecordsAsCsv() {
        QFETCH(bool, fleetSave);
        QTemporaryDir dir;
        TFleetMain window(dir.path(), dir.path());
        const TFixedClock clock(46371.5);
        window.SetClock(&clock);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Control<QLineEdit>(QStringLiteral("FlottaEd1"))->setText(QStringLiteral("5"));
        window.FlottaEdExit(1);
        const QStringList home{"1", "100", "8"};
        for (int i = 0; i < 3; ++i)
            window.Control<QLineEdit>(QStringLiteral("Edit%1").arg(i + 1))->setText(home[i]);
        const QStringList target{"1", "120", "3"};
        for (int i = 0; i < 3; ++i)
            window.Control<QLineEdit>(QStringLiteral("Edit%1").arg(i + 4))->setText(target[i]);
        window.Control<TSpinEdit>(QStringLiteral("SpinEdit1"))->setValue(60);
        window.Control<QDateTimeEdit>(QStringLiteral("DateTimePicker1"))
            ->setDateTime(MomentToDateTime(clock.Now() + 3.0 / 24));
        QTest::mouseClick(window.Control<QPushButton>(fleetSave ? QStringLiteral("BitBtn1")
                                                                : QStringLiteral("BitBtn2")),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(m_boxes.isEmpty());

        auto* pane = window.Control<TReportView>(QStringLiteral("RichEdit1"));
        pane->SetSaveDialog(&m_dialog);
        m_dialog.name = dir.filePath(QStringLiteral("results.csv"));
        m_dialog.chooseCsv = true;
        std::unique_ptr<QMenu> menu(pane->CreateContextMenu());
        menu->findChild<QAction*>(QStringLiteral("ReportSave"))->trigger();
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(m_dialog.offeredCsv);
        const QList<QStringList> rows = ParseCsv(ReadAll(m_dialog.name));

        TFleet fleet = window.Fleet();
        const TLingua texts = BuiltInTexts();
        const PlainMoments moments;
        RecordingPane lines;
        std::vector<TResultRecord> records;
        TPlannerContext context{fleet, texts, clock, moments, lines, [](const std::string&) {}};
        context.results = [&records](const TResultRecord& r) { records.push_back(r); };
        if (fleetSave) {
            TFleetSaveInput input;
            input.galaxy = "1";
            input.system = "100";
            input.planet = "8";
            input.wantedReturn = clock.Now() + 3.0 / 24;
            input.toleranceMinutes = 60;
            RunFleetSaveSearch(input, context);
        } else {
            TCalculatorInput input;
            input.galaxy = "1";
            input.system = "100";
            input.planet = "8";
            input.targetGalaxy = "1";
            input.targetSystem = "120";
            input.targetPlanet = "3";
            RunFlightTimeCalculator(input, context);
        }
        QVERIFY(records.size() >= 10);
        QCOMPARE(rows.size(), qsizetype(records.size() + 1));
        QCOMPARE(rows[0], Q(ResultCsvHeader()));
        const auto column = [&rows](const char* name) { return rows[0].indexOf(name); };
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QStringList& row = rows[qsizetype(i + 1)];
            QCOMPARE(row, Q(ResultCsvFields(records[i])));
            if (!records[i].found)
                continue;
            QCOMPARE(row[column("duration_seconds")], QString::number(records[i].duration));
            QCOMPARE(row[column("deuterium")], QString::number(records[i].deuterium));
            QCOMPARE(row[column("speed_percent")], QString::number(records[i].percentage));
        }
        if (fleetSave)
            QCOMPARE(rows.last()[0], QStringLiteral("recall"));
    }

    void cancellingTheDialogWritesNothing() {
        std::unique_ptr<QMenu> menu(m_view->CreateContextMenu());
        menu->findChild<QAction*>(QStringLiteral("ReportSave"))->trigger();
        QCOMPARE(m_dialog.asked, 1);
        QVERIFY(m_boxes.isEmpty());
    }

    void aFailedSaveShowsTheErrorBox() {
        QTemporaryDir dir;
        m_dialog.name = dir.filePath(QStringLiteral("missing/report.txt"));
        m_view->SaveReport();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Kestrovia"));
        QCOMPARE(m_boxes[0].text, QStringLiteral("No such file or directory."));
        QVERIFY(!QFile::exists(m_dialog.name));
    }

    // A user who may not change the old report: the error box, and the old
    // file stays whole with nothing left beside it.
    void aFailedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("reports"));
        QVERIFY(QDir().mkpath(folder));
        m_dialog.name = folder + QStringLiteral("/report.txt");
        const QByteArray old = "the old report\n";
        QVERIFY(WriteAll(m_dialog.name, old));
        QVERIFY(::chmod(QFile::encodeName(m_dialog.name).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                _exit(10);
            m_view->SaveReport();
            const bool boxShown =
                m_boxes.size() == 1 && m_boxes[0].text == QStringLiteral("Permission denied.");
            _exit(boxShown ? 0 : 11);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(ReadAll(m_dialog.name), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
    }

    // Lines keep one height each; one wider than the pane scrolls sideways
    // once the report is written.
};

QTEST_MAIN(TestReportSave)
#include "test_report_save.moc"
