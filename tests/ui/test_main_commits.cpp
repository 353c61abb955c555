// A count typed into the fleet box is what every action that reads or writes
// the fleet sees, without the player leaving the edit first; counts the fleet
// cannot hold are refused at the edit.

#include "Main.h"
#include "MessageBoxes.h"
#include "ReportView.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"
#include "support/MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

TFleet ReadFleet(const QString& path) {
    TFleet fleet{};
    TNewShips newShips{};
    LoadFleet(fleet, newShips, path.toStdString());
    return fleet;
}

} // namespace

class TestMainCommits : public TMainWindowTest {
    Q_OBJECT

  private:
    // On the system's own locale, as the program starts.
    std::unique_ptr<TFleetMain> Open() { return TMainWindowTest::Open(QLocale::system()); }

    // Replaces an edit's text by typing, and stays in the edit.
    static QLineEdit* TypeOver(const TFleetMain& window, const char* name, const QString& text) {
        auto* edit = Find<QLineEdit>(window, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }

    // flotta.dat with 21 large cargos.
    void StoreFleetOf21() {
        TFleet fleet{};
        InitFleet(fleet);
        SetShipCount(fleet, 2, 21);
        SaveFleet(fleet, DataPath().toStdString());
    }

  private slots:
    void init() { QVERIFY(StartMainTest()); }

    void cleanup() { EndTest(); }

    // ------------------------------------------------------------ typed, not left

    void whatIsTypedReachesTheFile_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("ctrl+s") << "save";
        QTest::newRow("save from the file menu") << "menu save";
        QTest::newRow("closing the window") << "close";
    }

    void whatIsTypedReachesTheFile() {
        QFETCH(QString, action);
        StoreFleetOf21();
        auto window = Open();
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd2")->text(), QStringLiteral("21"));
        QLineEdit* edit = TypeOver(*window, "FlottaEd2", QStringLiteral("22"));
        QVERIFY(edit->hasFocus());
        const QString saved = m_dir->filePath(QStringLiteral("mine.flt"));
        m_dialogs.name = saved;

        if (action == QLatin1String("save")) {
            QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        } else if (action == QLatin1String("menu save")) {
            Find<QAction>(*window, "SaveFleet1")->trigger();
        } else {
            QVERIFY(window->close());
        }
        QCoreApplication::processEvents();

        const QString file = action == QLatin1String("close") ? DataPath() : saved;
        QCOMPARE(Ship(ReadFleet(file), 2).Count, 22);
        QCOMPARE(Ship(window->Fleet(), 2).Count, 22);
        QVERIFY(m_boxes.isEmpty());
    }

    void saveWritesTheHomePlanetShown_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("stored");
        const QStringList planet = {"4", "321", "9"};
        QTest::newRow("save") << "save" << planet << QList<int>{4, 321, 9};
        QTest::newRow("closing") << "close" << planet << QList<int>{4, 321, 9};
        // A field that is no whole number keeps the stored coordinate.
        QTest::newRow("no number") << "save" << QStringList{"4", "x", ""} << QList<int>{4, 100, 8};
        // A home no universe holds would make the file unreadable: the
        // stored home stays.
        QTest::newRow("position 16")
            << "close" << QStringList{"4", "321", "16"} << QList<int>{1, 100, 8};
        QTest::newRow("system 1000")
            << "save" << QStringList{"4", "1000", "9"} << QList<int>{1, 100, 8};
    }

    void saveWritesTheHomePlanetShown() {
        QFETCH(QString, action);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, stored);
        {
            TFleet fleet{};
            InitFleet(fleet);
            fleet.HomeGalaxy = 1;
            fleet.HomeSystem = 100;
            fleet.HomePlanet = 8;
            SaveFleet(fleet, DataPath().toStdString());
        }
        auto window = Open();
        TypeOver(*window, "Edit1", typed[0]);
        TypeOver(*window, "Edit2", typed[1]);
        QLineEdit* last = TypeOver(*window, "Edit3", typed[2]);
        m_dialogs.name = m_dir->filePath(QStringLiteral("home.flt"));
        if (action == QLatin1String("save"))
            QTest::keyClick(last, Qt::Key_S, Qt::ControlModifier);
        else
            QVERIFY(window->close());
        QCoreApplication::processEvents();
        const TFleet fleet = ReadFleet(action == QLatin1String("save") ? m_dialogs.name : DataPath());
        QCOMPARE((QList<int>{fleet.HomeGalaxy, fleet.HomeSystem, fleet.HomePlanet}), stored);
        QVERIFY(m_boxes.isEmpty());
    }

    // ------------------------------------------------------------ too many

    void aCountTheFleetCannotHoldIsRefused_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("recyclers"); // already in the fleet
        QTest::addColumn<QString>("how");   // leaving the edit, or Ctrl+S in it
        QTest::addColumn<QString>("largest");
        QTest::newRow("beyond 32 bits") << "FlottaEd2" << "99999999999" << 0 << "leave"
                                        << "85899";
        QTest::newRow("largest 32-bit number")
            << "FlottaEd2"
            << "2147483647" << 0 << "save"
            << "85899";
        QTest::newRow("room taken by others") << "FlottaEd2" << "6000" << 100000 << "leave"
                                              << "5899";
        // 21 large cargos hold 525000 of the 2147483647. The death star's
        // edit commits on every change but tells a refused count only when
        // it is left, so that no box takes the keys still being typed.
        QTest::newRow("death star, told when left") << "FlottaEd12" << "2147" << 0 << "leave"
                                                    << "2146";
    }

    void aCountTheFleetCannotHoldIsRefused() {
        QFETCH(QString, edit);
        QFETCH(QString, pasted);
        QFETCH(int, recyclers);
        QFETCH(QString, how);
        QFETCH(QString, largest);
        StoreFleetOf21();
        auto window = Open();
        if (recyclers != 0) {
            TypeOver(*window, "FlottaEd8", QString::number(recyclers));
            QVERIFY(window->CommitEdits());
        }
        const TFleet before = window->Fleet();
        auto* line = Find<QLineEdit>(*window, qPrintable(edit));
        const QString shown = line->text();
        line->setFocus();
        line->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        m_dialogs.name = m_dir->filePath(QStringLiteral("refused.flt"));
        if (how == QLatin1String("leave"))
            QTest::keyClick(line, Qt::Key_Tab);
        else if (how == QLatin1String("save"))
            QTest::keyClick(line, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
        const int kind = edit.mid(8).toInt();
        QVERIFY2(m_boxes[0].text.contains(
                     QString::fromStdString(window->Texts().ShipNames[kind - 1]).trimmed()),
                 qPrintable(m_boxes[0].text));
        QVERIFY2(m_boxes[0].text.contains(largest), qPrintable(m_boxes[0].text));
        QVERIFY(std::memcmp(&before, &window->Fleet(), sizeof before) == 0);
        QCOMPARE(line->text(), shown);
        // A refused count stops the save.
        QVERIFY(!QFile::exists(m_dialogs.name));
        // The largest count itself goes in.
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, largest);
        QVERIFY(window->CommitEdits());
        QCOMPARE(Ship(window->Fleet(), kind).Count, largest.toInt());
        QCOMPARE(m_boxes.size(), 1);
    }

    void whatIsTypedReachesThePlannersAndTheLanguage() {
        auto window = Open();
        TypePlanets(*window);
        Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(0);
        QLineEdit* edit = TypeOver(*window, "FlottaEd5", QStringLiteral("7"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(edit->hasFocus());
        QCOMPARE(Ship(window->Fleet(), 5).Count, 7);
        QVERIFY(Find<TReportView>(*window, "RichEdit1")
                    ->toPlainText()
                    .contains(QStringLiteral("7 ") +
                              QString::fromStdString(window->Texts().ShipNames[4])));

        // A language switch commits too.
        TypeOver(*window, "FlottaEd6", QStringLiteral("3"));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("lang")));
        QVERIFY(QFile::copy(SourceLang + QStringLiteral("/English.lng"),
                            m_dir->filePath(QStringLiteral("lang/English.lng"))));
        auto* menu = Find<QMenu>(*window, "Confgurazioni1");
        const QList<QAction*> before = menu->actions();
        window->BuildLanguageMenu();
        QAction* english = nullptr;
        for (QAction* entry : menu->actions())
            if (!before.contains(entry) && QString(entry->text()).remove(QLatin1Char('&')) ==
                                               QStringLiteral("English"))
                english = entry;
        QVERIFY(english);
        english->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet(), 6).Count, 3);
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainCommits)
#include "test_main_commits.moc"
