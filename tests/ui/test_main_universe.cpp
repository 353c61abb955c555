// The main window and the universe: the "Universo" menu entry and its dialog,
// the universe of kestrovia.ini in the planners, the new kinds' counts kept in
// flotta.dat.

#include "Main.h"
#include "MessageBoxes.h"
#include "ReportView.h"
#include "UniverseForm.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"
#include "report/Report.h"
#include "support/InputNoteView.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <fstream>
#include <memory>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMainUniverse : public TWindowTest {
    Q_OBJECT

  private:

    QString Path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    std::unique_ptr<TFleetMain> OpenWindow() {
        // Not the very first start (which would take a shipped language): an
        // empty kestrovia.ini keeps the built-in texts.
        if (!QFile::exists(Path("kestrovia.ini")) && !WriteFile(Path("kestrovia.ini"), {}))
            qFatal("cannot write kestrovia.ini");
        return Opened(std::make_unique<TFleetMain>(Folder(), Folder()));
    }
    // A calculator run from 1:1:1 to 1:1:2 with one small cargo.
    static QString CalculatorReport(TFleetMain& window) {
        window.Control<QLineEdit>(QStringLiteral("FlottaEd12"))->setText(QStringLiteral("1"));
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
            window.Control<QLineEdit>(QString::fromLatin1(name))->setText(QStringLiteral("1"));
        window.Control<QLineEdit>(QStringLiteral("Edit6"))->setText(QStringLiteral("2"));
        QTest::mouseClick(window.Control<QPushButton>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        QCoreApplication::processEvents();
        return window.Control<TReportView>(QStringLiteral("RichEdit1"))->toPlainText();
    }
    static QWidget* Strip(TFleetMain& window) {
        return window.Control(QStringLiteral("UniverseStrip"));
    }
    // The report's lines but the one naming the universe, mission and hold.
    static QStringList TimeLines(const QString& report) {
        QStringList lines;
        for (const QString& line : report.split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1String("Universo: ")))
                lines << line;
        return lines;
    }

  private slots:
    void init() {
        QVERIFY(StartTest());
        QVERIFY(QDir(Folder()).mkdir(QStringLiteral("lang")));
        for (const QString& name : {QStringLiteral("English.lng"), QStringLiteral("Italiano.lng")})
            QVERIFY(QFile::copy(SourceLang + "/" + name, m_dir->filePath("lang/" + name)));
    }
    void cleanup() { EndTest(); }

    void universeMenuComesAfterTheClassicMenus() {
        auto window = OpenWindow();
        const QList<QAction*> top = window->menuBar()->actions();
        QCOMPARE(top.size(), 5);
        QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("File1"));
        QCOMPARE(top[1]->menu()->objectName(), QStringLiteral("Confgurazioni1"));
        QCOMPARE(top[2]->menu()->objectName(), QStringLiteral("About1"));
        QCOMPARE(top[3]->objectName(), QStringLiteral("Universo1"));
        QCOMPARE(top[3]->text().remove(QLatin1Char('&')), QStringLiteral("Universo"));
        // The universe map comes last.
        QCOMPARE(top[4]->objectName(), QStringLiteral("Mappa1"));
        QCOMPARE(top[4]->text().remove(QLatin1Char('&')),
                 QString::fromUtf8("Mappa dell'universo\u2026"));
        QVERIFY(m_boxes.isEmpty());
    }

    void menuOpensTheDialogAndOkReachesThePlanners() {
        auto window = OpenWindow();
        const QString classic = CalculatorReport(*window);
        QVERIFY(!classic.contains(QLatin1String("Universo: ")));

        window->findChild<QAction*>(QStringLiteral("Universo1"))->trigger();
        QCoreApplication::processEvents();
        TUniverseForm& form = window->UniverseForm();
        QVERIFY(form.isVisible());
        QVERIFY(form.isModal());
        auto* peaceful = form.findChild<QLineEdit*>(QStringLiteral("PeacefulEd"));
        peaceful->setText(QStringLiteral("2"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Universe().fleetSpeedPeaceful, 2.0);
        QVERIFY(ReadFile(Path("kestrovia.ini")).contains("FleetSpeedPeaceful=2"));

        const QString faster = CalculatorReport(*window);
        QVERIFY2(faster.contains(QLatin1String("Universo: ")), qPrintable(faster));
        QVERIFY(m_boxes.isEmpty());
    }

    void cancelledDialogLeavesThePlannersAlone() {
        auto window = OpenWindow();
        window->findChild<QAction*>(QStringLiteral("Universo1"))->trigger();
        QCoreApplication::processEvents();
        TUniverseForm& form = window->UniverseForm();
        form.findChild<QLineEdit*>(QStringLiteral("WarEd"))->setText(QStringLiteral("3"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CancelButton")),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(form.Universe() == TUniverse{});
        QVERIFY(ReadFile(Path("kestrovia.ini")).isEmpty());
        QVERIFY(!CalculatorReport(*window).contains(QLatin1String("Universo: ")));
    }

    void universeOfTheIniAtStartAndItsProblems() {
        QVERIFY(WriteFile(Path("kestrovia.ini"),
                          "[Configurazione]\nlingua=English\n[Universe]\nRules=current\n"
                          "FleetSpeedPeaceful=4\nGalaxies=lots\n"));
        auto window = OpenWindow();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(QLatin1String("Galaxies")), qPrintable(m_boxes[0].text));
        const TUniverse& universe = window->UniverseForm().Universe();
        QCOMPARE(universe.rules, TRules::Current);
        QCOMPARE(universe.fleetSpeedPeaceful, 4.0);
        QCOMPARE(universe.galaxies, 9);
        // The language reaches the menu entry and the dialog.
        QCOMPARE(window->findChild<QAction*>(QStringLiteral("Universo1"))->text().remove('&'),
                 QStringLiteral("Universe"));
        QCOMPARE(window->UniverseForm().windowTitle(), QStringLiteral("Universe"));
        QVERIFY(CalculatorReport(*window).contains(QLatin1String("Universe: ")));
    }

    void defaultUniverseKeepsTheClassicWindow() {
        auto window = OpenWindow();
        QVERIFY(Strip(*window)->isHidden());
        QCOMPARE(window->centralWidget()->size(), QSize(690, 395));
        QCOMPARE(window->centralWidget()->minimumSize(), QSize(690, 395));
        // The report pane and its colour legend fill the area under the boxes.
        const QRect pane = window->Control(QStringLiteral("RichEdit1"))->geometry();
        QCOMPARE(window->Control(QStringLiteral("ReportLegend"))->geometry().bottom(),
                 241 + 154 - 1);
        QCOMPARE(QRect(pane.topLeft(), QSize(pane.width(), 154)), QRect(0, 241, 690, 154));
        QVERIFY(!window->Control(QStringLiteral("FlottaEd13"))->isVisible());
        QVERIFY(m_boxes.isEmpty());
    }

    void currentRulesShowTheStripAndTheNewCounts() {
        QVERIFY(WriteFile(Path("kestrovia.ini"), "[Universe]\nRules=current\n"));
        auto window = OpenWindow();
        QVERIFY(Strip(*window)->isVisible());
        QCOMPARE(window->centralWidget()->minimumSize(), QSize(690, 395 + 28));
        QCOMPARE(window->centralWidget()->height(), 395 + 28);
        const QRect pane = window->Control(QStringLiteral("RichEdit1"))->geometry();
        QCOMPARE(QRect(pane.topLeft(), QSize(pane.width(), 154)), QRect(0, 241 + 28, 690, 154));
        QCOMPARE(window->Control(QStringLiteral("ReportLegend"))->geometry().bottom(),
                 241 + 28 + 154 - 1);
        // Tab goes from FlottaEd12 through the three new counts.
        auto* last = window->Control<QLineEdit>(QStringLiteral("FlottaEd12"));
        last->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        for (const char* name : {"FlottaEd13", "FlottaEd14", "FlottaEd15"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        // A count typed and left reaches the fleet and the planner's report.
        auto* reapers = window->Control<QLineEdit>(QStringLiteral("FlottaEd14"));
        reapers->setFocus(Qt::OtherFocusReason);
        reapers->selectAll();
        QTest::keyClicks(reapers, QStringLiteral("4x"));
        QCOMPARE(ShownNote(*window).field, reapers); // the key filter's warning
        QVERIFY(m_boxes.isEmpty());
        QTest::keyClick(reapers, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(window->NewShips().Count(kReaper), 4);
        const QString report = CalculatorReport(*window);
        QVERIFY2(report.contains(QLatin1String("Squarciatore")), qPrintable(report));
        // The clear button empties them.
        QTest::mouseClick(window->Control<QAbstractButton>(QStringLiteral("SpeedButton4")),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(window->NewShips().Count(kReaper), 0);
        QCOMPARE(reapers->text(), QStringLiteral("0"));
        QVERIFY(m_boxes.isEmpty());
    }

    void classicRulesInAFasterUniverseHideTheNewCounts() {
        QVERIFY(WriteFile(Path("kestrovia.ini"), "[Universe]\nFleetSpeedWar=2\n"));
        auto window = OpenWindow();
        QVERIFY(Strip(*window)->isVisible());
        QVERIFY(window->Control(QStringLiteral("MissionBox"))->isVisible());
        QVERIFY(!window->Control(QStringLiteral("FlottaEd13"))->isVisible());
    }

    void missionAndHoldTimeReachThePlanners() {
        QVERIFY(WriteFile(Path("kestrovia.ini"), "[Universe]\nRules=current\nFleetSpeedWar=2\n"));
        auto window = OpenWindow();
        static const TFixedClock clock(46000.5);
        window->SetClock(&clock);
        window->Control<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        const QStringList peaceful = TimeLines(CalculatorReport(*window));
        QVERIFY(!peaceful.isEmpty());
        auto* mission = window->Control<QComboBox>(QStringLiteral("MissionBox"));
        mission->setCurrentIndex(1);
        QCOMPARE(window->Mission(), TMission::War);
        const QStringList war = TimeLines(CalculatorReport(*window));
        QVERIFY2(war != peaceful, qPrintable(war.join('\n')));
        mission->setCurrentIndex(0);
        QCOMPARE(TimeLines(CalculatorReport(*window)), peaceful);
        window->Control<QSpinBox>(QStringLiteral("HoldEdit"))->setValue(5);
        const QStringList held = TimeLines(CalculatorReport(*window));
        QVERIFY2(held != peaceful, qPrintable(held.join('\n')));
        QVERIFY(m_boxes.isEmpty());
    }

    // The expedition is chosen in the mission box by its own item, after
    // the stored ones: it flies at the peaceful speed to position 16 and
    // holds there; the holding mission no longer goes there.
    void expeditionFromTheMissionBox() {
        QVERIFY(WriteFile(Path("kestrovia.ini"), "[Universe]\nRules=current\nFleetSpeedPeaceful=2\n"
                                                 "[Window]\nMissionBox=2\n"));
        {
            auto window = OpenWindow();
            auto* mission = window->Control<QComboBox>(QStringLiteral("MissionBox"));
            QCOMPARE(window->Mission(), TMission::Holding); // a stored value reads as before
            mission->setFocus();
            QTest::keyClick(mission, Qt::Key_Down);
            QCoreApplication::processEvents();
            QCOMPARE(mission->currentText(), QStringLiteral("Spedizione"));
            QCOMPARE(window->Mission(), TMission::Expedition);
            auto* hold = window->Control<QSpinBox>(QStringLiteral("HoldEdit"));
            hold->setFocus();
            hold->selectAll();
            QTest::keyClicks(hold, QStringLiteral("2"));
            const std::pair<const char*, const char*> planets[] = {
                {"FlottaEd4", "1"}, {"Edit1", "1"},   {"Edit2", "106"}, {"Edit3", "10"},
                {"Edit4", "1"},     {"Edit5", "106"}, {"Edit6", "16"}};
            for (const auto& [name, text] : planets) {
                auto* edit = window->Control<QLineEdit>(QString::fromLatin1(name));
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            QTest::mouseClick(window->Control<QPushButton>(QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(m_boxes.isEmpty());
            const QString report =
                window->Control<TReportView>(QStringLiteral("RichEdit1"))->toPlainText();
            QVERIFY2(report.contains(QStringLiteral("missione di spedizione velocità x2")),
                     qPrintable(report));
            QVERIFY2(report.contains(QStringLiteral("Pianeta bersaglio: [1:106:16]")),
                     qPrintable(report));
            // One way at 100 %, at the peaceful factor 2: the hold is not flown.
            const std::int32_t oneWay = MissionDuration(10000, kFullSpeedStep, 1030, 2);
            QVERIFY2(report.contains(QString::fromStdString(
                         " Durata viaggio: " + FormatDuration(oneWay, window->Texts()) + " ")),
                     qPrintable(report));

            mission->setCurrentIndex(2);
            QTest::mouseClick(window->Control<QPushButton>(QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].text,
                     QStringLiteral("Posizione bersaglio 16 è fuori dall'universo (da 1 a 15)"));
            m_boxes.clear();
            mission->setCurrentIndex(3);
            QVERIFY(window->close());
        }
        QVERIFY(ReadFile(Path("kestrovia.ini")).contains("MissionBox=3"));
        auto window = OpenWindow();
        QCOMPARE(window->Mission(), TMission::Expedition);
    }

    // A home outside the universe is refused under either rules, the field
    // named, with no report left behind.
    void homeOutsideTheUniverseIsRefused_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("message");
        QTest::newRow("classic, galaxy 12")
            << QByteArray() << "12:250:8"
            << "Galassia di partenza 12 è fuori dall'universo (da 1 a 9)";
        QTest::newRow("current, system 600")
            << QByteArray("[Universe]\nRules=current\n") << "3:600:8"
            << "Sistema di partenza 600 è fuori dall'universo (da 1 a 499)";
        QTest::newRow("five galaxies, position 0")
            << QByteArray("[Universe]\nGalaxies=5\n") << "5:250:0"
            << "Posizione di partenza 0 è fuori dall'universo (da 1 a 15)";
    }

    void homeOutsideTheUniverseIsRefused() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, home);
        QFETCH(QString, message);
        QVERIFY(WriteFile(Path("kestrovia.ini"), ini));
        auto window = OpenWindow();
        const QStringList coordinates = home.split(QLatin1Char(':'));
        const QStringList texts = {QStringLiteral("1"), coordinates[0], coordinates[1],
                                   coordinates[2]};
        const char* names[] = {"FlottaEd1", "Edit1", "Edit2", "Edit3"};
        for (int i = 0; i < 4; ++i) {
            auto* edit = window->Control<QLineEdit>(QString::fromLatin1(names[i]));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, texts[i]);
        }
        window->Control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
        QTest::mouseClick(window->Control<QPushButton>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, message);
        QVERIFY(window->Control<TReportView>(QStringLiteral("RichEdit1"))->toPlainText().isEmpty());
        m_boxes.clear();
    }

    void okOfTheDialogShowsAndHidesTheStrip() {
        auto window = OpenWindow();
        const int height = window->height();
        TUniverseForm& form = window->UniverseForm();
        const auto confirm = [&](const char* edit, const char* value) {
            window->findChild<QAction*>(QStringLiteral("Universo1"))->trigger();
            QCoreApplication::processEvents();
            form.findChild<QLineEdit*>(QString::fromLatin1(edit))
                ->setText(QString::fromLatin1(value));
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        confirm("WarEd", "3");
        QVERIFY(Strip(*window)->isVisible());
        QCOMPARE(window->height(), height + 28);
        confirm("WarEd", "1");
        QVERIFY(Strip(*window)->isHidden());
        QCOMPARE(window->height(), height);
        QVERIFY(m_boxes.isEmpty());
    }

    void newKindsOfFlottaDatAreKept() {
        TFleet fleet{};
        InitFleet(fleet);
        SetShipCount(fleet, 2, 3);
        TNewShips ships;
        ships.Count(kReaper) = 7;
        SaveFleet(fleet, ships, Path("flotta.dat").toStdString());
        {
            auto window = OpenWindow();
            QCOMPARE(window->NewShips().Count(kReaper), 7);
            QCOMPARE(window->Control<QLineEdit>(QStringLiteral("FlottaEd14"))->text(),
                     QStringLiteral("7"));
            window->close();
            QCoreApplication::processEvents();
        }
        TFleet again{};
        TNewShips shipsAgain;
        LoadFleet(again, shipsAgain, Path("flotta.dat").toStdString());
        QVERIFY(shipsAgain == ships);
        QCOMPARE(again.Ships[1].Count, 3);
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainUniverse)
#include "test_main_universe.moc"
