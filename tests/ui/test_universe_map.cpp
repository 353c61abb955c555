// The universe map window as the player meets it: a folder or the universe's
// address imported, the age shown, the player found by typing part of their
// name, a moon picked as the departure, the list changed by hand, and all of
// it there again at the next start; a hostile document refused with its
// message and the kept map left as it was; the window answering while a
// large map is read.

#include "ReportView.h"
#include "UniverseMapForm.h"
#include "support/LoopbackServer.h"
#include "support/MainWindowTest.h"
#include "support/MapSamples.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// 2027-01-01 12:00, four days after the sample universe.xml.
const TFixedClock kClock(46388.5);

class TMapPromptsDouble final : public IMapPrompts {
  public:
    QString folder;
    QStringList answers; // the texts asked for, in order; none left: cancelled
    QStringList prompts;
    QString MapFolder(QWidget*) override { return folder; }
    std::optional<QString> Text(QWidget*, const QString&, const QString& prompt,
                                const QString&) override {
        prompts << prompt;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
};

QStringList Rows(const QListView& view) {
    QStringList rows;
    for (int i = 0; i < view.model()->rowCount(); ++i)
        rows << view.model()->index(i, 0).data().toString();
    return rows;
}

QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

// Types text of any script, as a keyboard of that script sends it: one key
// press with its character each.
void TypeText(QWidget* edit, const QString& text) {
    edit->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCoreApplication::processEvents();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestUniverseMapWindow : public TMainWindowTest {
    Q_OBJECT
    TMapPromptsDouble m_prompts;

    // The main window and its map window, opened from the menu, the kept
    // map read.
    std::unique_ptr<TFleetMain> OpenMap() {
        auto window = Open();
        window->SetClock(&kClock);
        TUniverseMapForm& map = window->UniverseMapForm();
        map.SetPrompts(&m_prompts);
        QSignalSpy read(&map, &TUniverseMapForm::mapChanged);
        Find<QAction>(*window, "Mappa1")->trigger();
        if (!read.wait(10000))
            qWarning("the kept map was not read");
        return window;
    }

    static bool Import(TUniverseMapForm& map, const char* button) {
        QSignalSpy done(&map, &TUniverseMapForm::mapChanged);
        QTest::mouseClick(Find<QPushButton>(map, button), Qt::LeftButton);
        return done.wait(20000);
    }

    static void ClickRow(QAbstractItemView& view, int row) {
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }

  private slots:
    void init() {
        QVERIFY(StartMainTest());
        m_prompts = TMapPromptsDouble();
        m_prompts.folder = Folder() + "/download";
        QVERIFY(samples::WriteMapFolder(m_prompts.folder));
    }
    void cleanup() { EndTest(); }

    void PlayerByTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("players");
        QTest::newRow("Latin, other case")
            << QString::fromUtf8("\xC3\xA9LO") << QStringList{QString::fromUtf8("\xC3\x89lodie")};
        QTest::newRow("ASCII") << "co" << QStringList{"elodie & co"};
        QTest::newRow("Greek") << QString::fromUtf8("\xCF\x83\xCE\xBF\xCF\x86")
                               << QStringList{QString::fromUtf8(
                                      "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1")};
        QTest::newRow("Cyrillic")
            << QString::fromUtf8("\xD0\x92\xD0\x9B\xD0\x90\xD0\x94")
            << QStringList{QString::fromUtf8(
                   "\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80")};
        QTest::newRow("Japanese") << QString::fromUtf8("\xE7\x8E\x8B")
                                  << QStringList{QString::fromUtf8(
                                         "\xE6\x98\x9F\xE3\x81\xAE\xE7\x8E\x8B\xE5\xAD\x90")};
    }
    void PlayerByTyping() {
        QFETCH(QString, typed);
        QFETCH(QStringList, players);
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        QVERIFY(Import(map, "ImportFolderBtn"));
        QVERIFY(m_boxes.isEmpty());
        auto* list = Find<QListView>(map, "PlayerList");
        QCOMPARE(Rows(*list).size(), 5);
        TypeText(Find<QLineEdit>(map, "PlayerFilterEd"), typed);
        QCOMPARE(Rows(*list), players);
    }

    void MoonAsDeparture() {
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        QCOMPARE(Find<QLabel>(map, "MapAgeLbl")->text(),
                 QString::fromUtf8("Nessuna mappa dell'universo importata"));
        QVERIFY(Import(map, "ImportFolderBtn"));
        QCOMPARE(Find<QLabel>(map, "MapAgeLbl")->text(),
                 QString::fromUtf8("mappa dell'universo del 2026-12-28, vecchia di 4 giorni"));
        TypeText(Find<QLineEdit>(map, "PlayerFilterEd"), QString::fromUtf8("\xC3\x89LODIE"));
        auto* players = Find<QListView>(map, "PlayerList");
        ClickRow(*players, 0);
        QCOMPARE(map.PlayerId(), 100);
        auto* places = Find<QListWidget>(map, "PlaceList");
        QCOMPARE(Rows(*places), (QStringList{"Outpost [1:3:15]", "Homeworld [1:100:8]",
                                             "Moon [1:100:8] (luna)", "Colony [3:252:4]"}));
        ClickRow(*places, 2);
        QTest::mouseClick(Find<QPushButton>(map, "UseHomeBtn"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(*window, "Edit1")->text(), QString("1"));
        QCOMPARE(Find<QLineEdit>(*window, "Edit2")->text(), QString("100"));
        QCOMPARE(Find<QLineEdit>(*window, "Edit3")->text(), QString("8"));
        // Enter on a planet of the list takes it too.
        ClickRow(*places, 3);
        QTest::keyClick(places, Qt::Key_Return);
        QCOMPARE(Find<QLineEdit>(*window, "Edit2")->text(), QString("252"));
        QVERIFY(m_boxes.isEmpty());

        // The next start knows the map and the player without an import.
        window.reset();
        QVERIFY(QDir(m_prompts.folder).removeRecursively());
        auto again = OpenMap();
        TUniverseMapForm& kept = again->UniverseMapForm();
        QCOMPARE(kept.PlayerId(), 100);
        QCOMPARE(Rows(*Find<QListWidget>(kept, "PlaceList")).size(), 4);
        QCOMPARE(Rows(*Find<QListView>(kept, "PlayerList")).size(), 5);
        QVERIFY(m_boxes.isEmpty());
    }

    // Once the map is read and the player picked, the calculator names the
    // player's planet at its target below the target's line; the report is
    // otherwise the one of an empty map, line for line.
    void CalculatorNamesOwnPlanet() {
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        const std::pair<const char*, const char*> typed[] = {
            {"FlottaEd2", "1"}, {"Edit1", "1"}, {"Edit2", "100"}, {"Edit3", "8"},
            {"Edit4", "1"},     {"Edit5", "3"}, {"Edit6", "15"}};
        for (const auto& [name, text] : typed) {
            auto* edit = Find<QLineEdit>(*window, name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        auto report = [&] {
            QTest::mouseClick(Find<QPushButton>(*window, "BitBtn2"), Qt::LeftButton);
            QCoreApplication::processEvents();
            return Find<TReportView>(*window, "RichEdit1")->toPlainText().split('\n');
        };
        const QStringList before = report();
        QVERIFY2(before.size() > 8, qPrintable(before.join('\n')));

        QVERIFY(Import(map, "ImportFolderBtn"));
        TypeText(Find<QLineEdit>(map, "PlayerFilterEd"), QString::fromUtf8("\xC3\xA9lodie"));
        ClickRow(*Find<QListView>(map, "PlayerList"), 0);
        QCOMPARE(map.PlayerId(), 100);
        QStringList after = report();
        const QString named = QStringLiteral("    bersagli sulla mappa: 1:3:15 Outpost");
        const qsizetype at = after.indexOf(named);
        QVERIFY2(at > 0, qPrintable(after.join('\n')));
        QVERIFY(after[at - 1].contains("[1:3:15]"));
        after.removeAt(at);
        QCOMPARE(after, before);
        QVERIFY(m_boxes.isEmpty());
    }

    void PlacesChangedByHand() {
        {
            auto window = OpenMap();
            TUniverseMapForm& map = window->UniverseMapForm();
            QVERIFY(Import(map, "ImportFolderBtn"));
            TypeText(Find<QLineEdit>(map, "PlayerFilterEd"), QString::fromUtf8("\xC3\x89LODIE"));
            ClickRow(*Find<QListView>(map, "PlayerList"), 0);
            auto* places = Find<QListWidget>(map, "PlaceList");
            // A moon the weekly map does not show yet.
            m_prompts.answers = QStringList{"3:252:4m", "Fresh moon"};
            QTest::mouseClick(Find<QPushButton>(map, "AddPlaceBtn"), Qt::LeftButton);
            ClickRow(*places, 1);
            m_prompts.answers = QStringList{"Capital"};
            QTest::mouseClick(Find<QPushButton>(map, "RenamePlaceBtn"), Qt::LeftButton);
            ClickRow(*places, 0);
            QTest::mouseClick(Find<QPushButton>(map, "RemovePlaceBtn"), Qt::LeftButton);
            // Coordinates that are none are refused and change nothing.
            m_prompts.answers = QStringList{"3:252"};
            QTest::mouseClick(Find<QPushButton>(map, "AddPlaceBtn"), Qt::LeftButton);
            QCOMPARE(m_boxes.size(), 1);
            QVERIFY(m_boxes[0].text.contains("3:252 non sono coordinate G:S:P"));
        }
        auto again = OpenMap();
        QCOMPARE(Rows(*Find<QListWidget>(again->UniverseMapForm(), "PlaceList")),
                 (QStringList{"Capital [1:100:8]", "Moon [1:100:8] (luna)", "Colony [3:252:4]",
                              "Fresh moon [3:252:4] (luna)"}));
    }

    void HostileDocumentKeepsTheMap_data() {
        QTest::addColumn<QByteArray>("universe");
        QTest::addColumn<QString>("message");
        QTest::newRow("entities")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE universe [<!ENTITY a \"aaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><universe timestamp=\"1\">"
                          "&b;</universe>")
            << "universe.xml: the document has a document type declaration";
        QTest::newRow("cut short") << samples::kUniverseXml.left(200)
                                   << "universe.xml: the document is not well-formed XML";
        QTest::newRow("server data")
            << QByteArray("<serverData/>") << "universe.xml: the root element is <serverData>";
    }
    void HostileDocumentKeepsTheMap() {
        QFETCH(QByteArray, universe);
        QFETCH(QString, message);
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        QVERIFY(Import(map, "ImportFolderBtn"));
        const QByteArray kept = FileBytes(map.MapFilePath());
        QVERIFY(!kept.isEmpty());
        const QString age = Find<QLabel>(map, "MapAgeLbl")->text();
        QVERIFY(samples::WriteMapFolder(m_prompts.folder, universe));
        QVERIFY(Import(map, "ImportFolderBtn"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.startsWith(message), qPrintable(m_boxes[0].text));
        QCOMPARE(FileBytes(map.MapFilePath()), kept);
        QCOMPARE(Find<QLabel>(map, "MapAgeLbl")->text(), age);
        QCOMPARE(Rows(*Find<QListView>(map, "PlayerList")).size(), 5);
    }

    void FromTheAddress() {
        TLoopbackServer server;
        server.answer("/api/players.xml", TLoopbackServer::OkXml(samples::kPlayersXml));
        server.answer("/api/universe.xml", TLoopbackServer::OkXml(samples::kUniverseXml));
        server.answer("/api/alliances.xml", TLoopbackServer::OkXml(samples::kAlliancesXml));
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        m_prompts.answers = QStringList{server.address("/api/serverData.xml")};
        QVERIFY(Import(map, "ImportAddressBtn"));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(map.Map().planets.size(), std::size_t(5));
        QCOMPARE(map.Map().alliances.size(), std::size_t(1));
        QCOMPARE(server.requests.size(), 3);
        // A universe.xml the server does not give leaves the map as it was.
        server.answer("/api/universe.xml", TLoopbackServer::Status("404 Not Found"));
        m_prompts.answers = QStringList{server.address("/api/serverData.xml")};
        const QByteArray kept = FileBytes(map.MapFilePath());
        QVERIFY(Import(map, "ImportAddressBtn"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains("Not Found"), qPrintable(m_boxes[0].text));
        QCOMPARE(FileBytes(map.MapFilePath()), kept);
        QCOMPARE(map.Map().planets.size(), std::size_t(5));
    }

    // A kept map that is damaged is named in the error box; the window
    // starts without a map and the next import replaces the file.
    void DamagedKeptMap() {
        QVERIFY(samples::WriteFile(Folder() + "/universemap.txt",
                                   "Kestrovia universe map 1\nl\t1\t2\t3\n"));
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.startsWith("Universe map: line 2: "), qPrintable(m_boxes[0].text));
        QVERIFY(map.Map().Empty());
        QVERIFY(Import(map, "ImportFolderBtn"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(FileBytes(map.MapFilePath()).startsWith("Kestrovia universe map 1\ntime\t"));
    }

    // A download that does not end is cut off by the time limit, or by
    // Cancel; either way the kept map stays, and Cancel shows no box.
    void SlowServer_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("time limit") << false;
        QTest::newRow("cancel") << true;
    }
    void SlowServer() {
        QFETCH(bool, cancel);
        TLoopbackServer server;
        server.answer("/api/players.xml", TLoopbackServer::OkXml(samples::kPlayersXml));
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        QVERIFY(Import(map, "ImportFolderBtn"));
        const QByteArray kept = FileBytes(map.MapFilePath());
        map.SetFetchTimeLimit(cancel ? 60000 : 300);
        m_prompts.answers = QStringList{server.address("/api/serverData.xml")};
        QSignalSpy done(&map, &TUniverseMapForm::mapChanged);
        QTest::mouseClick(Find<QPushButton>(map, "ImportAddressBtn"), Qt::LeftButton);
        QTRY_COMPARE(server.heldCount(), 1); // universe.xml, never answered
        QVERIFY(!Find<QPushButton>(map, "ImportFolderBtn")->isEnabled());
        if (cancel)
            QTest::mouseClick(Find<QPushButton>(map, "CancelImportBtn"), Qt::LeftButton);
        QVERIFY(done.count() == 1 || done.wait(10000));
        QCOMPARE(m_boxes.size(), cancel ? 0 : 1);
        QCOMPARE(FileBytes(map.MapFilePath()), kept);
        QCOMPARE(map.Map().planets.size(), std::size_t(5));
        QVERIFY(Find<QPushButton>(map, "ImportFolderBtn")->isEnabled());
        QVERIFY(!map.IsBusy());
    }

    // Reading a large map leaves the window's event loop turning: a timer
    // keeps firing while the map is read, and the window takes key presses.
    void LargeMapKeepsTheWindowAnswering() {
        QVERIFY(samples::WriteMapFolder(m_prompts.folder, samples::LargeUniverseXml(200000)));
        auto window = OpenMap();
        TUniverseMapForm& map = window->UniverseMapForm();
        int ticks = 0;
        int ticksWhileBusy = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            if (map.IsBusy())
                ++ticksWhileBusy;
        });
        timer.start(1);
        QSignalSpy done(&map, &TUniverseMapForm::mapChanged);
        QTest::mouseClick(Find<QPushButton>(map, "ImportFolderBtn"), Qt::LeftButton);
        QVERIFY(map.IsBusy());
        TypeInto(Find<QLineEdit>(map, "PlayerFilterEd"), "x");
        QCOMPARE(Find<QLineEdit>(map, "PlayerFilterEd")->text(), QString("x"));
        QVERIFY(done.wait(60000));
        QVERIFY2(ticksWhileBusy >= 3, qPrintable(QString::number(ticksWhileBusy)));
        QCOMPARE(map.Map().planets.size(), std::size_t(200000));
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestUniverseMapWindow)
#include "test_universe_map.moc"
