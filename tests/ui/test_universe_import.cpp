// The universe dialog's import, from a file and from a real HTTP server on
// loopback: the change list, what it takes over and what it leaves, failures.

#include "ImportChangesForm.h"
#include "MessageBoxes.h"
#include "UniverseForm.h"
#include "WebFetch.h"
#include "flight/Errors.h"
#include "support/LoopbackServer.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpServer>
#include <QtTest>

#include <sstream>

namespace {

// Documents for these tests are key=value lines of universe settings; the
// reader applies them in order and lists those that change.
TUniverseImport LineReader(const std::string& document, const TUniverse& current) {
    if (document.rfind("BROKEN", 0) == 0)
        throw EKestrovia("Server data: <galaxies> 'many' is not a whole number");
    TUniverseImport result{current, {}};
    std::istringstream lines(document);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        SetUniverseSetting(result.universe, key, line.substr(eq + 1));
        if (UniverseSettingText(result.universe, key) != UniverseSettingText(current, key))
            result.changedKeys.push_back(key);
    }
    return result;
}

class TFakePrompts final : public IImportPrompts {
  public:
    QString file;
    std::optional<QString> address;
    bool apply = true;
    QList<QList<TImportChangeRow>> shownLists;
    QStringList promptTitles;

    QString ServerDataFile(QWidget*, const QString& filter) override {
        promptTitles << filter;
        return file;
    }
    std::optional<QString> UniverseAddress(QWidget*, const QString& title,
                                           const QString& prompt) override {
        promptTitles << title + " | " + prompt;
        return address;
    }
    bool ConfirmChanges(TImportChangesForm& changes) override {
        shownLists << changes.Rows();
        return apply;
    }
};

// The universe dialog under test, its configuration in the temporary folder,
// its prompts answered by the test, boxes recorded.
struct Harness : TWindowFixture<TUniverseForm> {
    TLoopbackServer server;
    TUniverseForm& form = window;
    TFakePrompts prompts;
    QSignalSpy finished{&form, &TUniverseForm::importFinished};

    Harness() {
        form.SetConfigurationPath(path(QStringLiteral("kestrovia.ini")));
        form.SetImportPrompts(&prompts);
        form.SetServerDataReader(LineReader);
        open();
    }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
    QPushButton* importButton() { return find<QPushButton>("ImportButton"); }
    // Imports from the address and waits for the end.
    bool importFrom(const QString& address) {
        prompts.address = address;
        const qsizetype before = finished.size();
        find<QAction>("ImportAddressAction")->trigger();
        return finished.size() > before || finished.wait(15000);
    }
    bool importFile(const QString& path) {
        prompts.file = path;
        const qsizetype before = finished.size();
        find<QAction>("ImportFileAction")->trigger();
        return finished.size() > before || finished.wait(15000);
    }
};

// 64 MiB of blanks, compressed to some 64 KiB.
QByteArray Bomb() {
    const QByteArray packed = qCompress(QByteArray(64 * 1024 * 1024, ' '), 9).mid(4);
    return "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n"
           "Content-Encoding: deflate\r\nContent-Length: " +
           QByteArray::number(packed.size()) + "\r\n\r\n" + packed;
}

const QByteArray Current = "Rules=current\nGalaxies=5\nDonutSystems=1\nFleetSpeedWar=2.5\n"
                           "GeneralDeuteriumSaving=25\n";

} // namespace

class TestUniverseImport : public QObject {
    Q_OBJECT

  private slots:
    void serverDataAddress_data();
    void serverDataAddress();
    void appliedImportFillsTheInputsOnly();
    void declinedImportChangesNothing();
    void playersOwnSettingsAreNeverImported();
    void importWithoutChangesSaysSo();
    void failedImportChangesNothing_data();
    void failedImportChangesNothing();
    void typedAddressThatIsNotTheWebAsksNothingOfTheNetwork();
    void timeLimit();
    void dialogStaysUsableAndCancelAbandonsTheDownload();
    void noProxyAndRedirectsFollowed();
    void importFromFile();
    void importFromMissingOrHugeFile();
    void changeListShowsWhatChanges();
    void gameServerData_data();
    void gameServerData();
};

void TestUniverseImport::serverDataAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address"); // empty: refused
    QTest::newRow("host name") << "s180-it.ogame.gameforge.com"
                               << "https://s180-it.ogame.gameforge.com/api/serverData.xml";
    QTest::newRow("host name with blanks")
        << "  s1-en.ogame.gameforge.com "
        << "https://s1-en.ogame.gameforge.com/api/serverData.xml";
    QTest::newRow("full https address") << "https://s180-it.ogame.gameforge.com/api/serverData.xml"
                                        << "https://s180-it.ogame.gameforge.com/api/serverData.xml";
    QTest::newRow("full http address with port") << "http://127.0.0.1:8080/data.xml"
                                                 << "http://127.0.0.1:8080/data.xml";
    QTest::newRow("ftp") << "ftp://s1.example/api/serverData.xml"
                         << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("no host") << "https:///api/serverData.xml"
                             << "";
    QTest::newRow("blank inside") << "s1 example.com"
                                  << "";
    QTest::newRow("path without scheme") << "s1.example.com/api/serverData.xml"
                                         << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUniverseImport::serverDataAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QString error;
    const QUrl url = ServerDataUrl(typed, &error);
    if (address.isEmpty()) {
        QVERIFY(!url.isValid());
        QVERIFY(!error.isEmpty());
    } else {
        QCOMPARE(url.toString(), address);
        QVERIFY(error.isEmpty());
    }
}

void TestUniverseImport::appliedImportFillsTheInputsOnly() {
    Harness h;
    h.server.answer("/api/serverData.xml", TLoopbackServer::OkXml(Current));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/api/serverData.xml"))));
    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.prompts.shownLists.size(), 1);
    const QList<TImportChangeRow> expected = {
        {"Regole", "classiche", "attuali"},
        {"Galassie", "9", "5"},
        {"Sistemi circolari", "no", "sì"},
        {"Missioni di guerra", "1", "2.5"},
    };
    QCOMPARE(h.prompts.shownLists[0], expected);
    QCOMPARE(h.server.requests.size(), 1);
    QVERIFY(h.server.requests[0].startsWith("GET /api/serverData.xml HTTP/1.1"));

    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("5"));
    QCOMPARE(h.edit("WarEd")->text(), QStringLiteral("2.5"));
    QCOMPARE(h.form.findChild<QComboBox*>("RulesBox")->currentIndex(), 1);
    QVERIFY(h.importButton()->isEnabled());
    QCOMPARE(h.importButton()->text(), QStringLiteral("Importa…"));
    // Taken over into the inputs only: OK keeps it.
    QVERIFY(h.form.Universe() == TUniverse{});
    QVERIFY(!QFile::exists(h.form.ConfigurationPath()));
    QTest::mouseClick(h.form.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(h.form.Universe().galaxies, 5);
    QVERIFY(QFile::exists(h.form.ConfigurationPath()));
}

void TestUniverseImport::declinedImportChangesNothing() {
    Harness h;
    h.prompts.apply = false;
    h.edit("SystemsEd")->setText(QStringLiteral("300")); // typed, not yet confirmed
    h.server.answer("/s.xml", TLoopbackServer::OkXml(Current));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/s.xml"))));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("9"));
    QCOMPARE(h.edit("SystemsEd")->text(), QStringLiteral("300"));
    QCOMPARE(h.edit("WarEd")->text(), QStringLiteral("1"));
    QVERIFY(h.shown.isEmpty());
}

void TestUniverseImport::playersOwnSettingsAreNeverImported() {
    Harness h;
    TUniverse mine;
    mine.playerClass = TPlayerClass::Collector;
    mine.trader = true;
    mine.lifeform[7] = {1.5, -0.2};
    h.form.ShowUniverse(mine);
    h.server.answer(
        "/s.xml", TLoopbackServer::OkXml("PlayerClass=general\nTrader=0\nLifeform=sc=5/5\nGalaxies=4\n"));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/s.xml"))));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QCOMPARE(h.prompts.shownLists[0],
             (QList<TImportChangeRow>{
                 {QStringLiteral("Galassie"), QStringLiteral("9"), QStringLiteral("4")}}));
    TUniverse expected = mine;
    expected.galaxies = 4;
    QVERIFY(h.form.ReadInputs() == expected);
}

void TestUniverseImport::importWithoutChangesSaysSo() {
    Harness h;
    h.server.answer("/s.xml", TLoopbackServer::OkXml("Galaxies=9\nRules=classic\n"));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/s.xml"))));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QVERIFY(h.prompts.shownLists[0].isEmpty());
    QVERIFY(h.form.ReadInputs() == TUniverse{});
}

void TestUniverseImport::failedImportChangesNothing_data() {
    QTest::addColumn<QByteArray>("response"); // empty: a closed port
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << TLoopbackServer::Status("500 Internal Server Error")
                                  << "Internal Server Error";
    QTest::newRow("not found") << TLoopbackServer::Status("404 Not Found") << "Not Found";
    QTest::newRow("one byte over 1 MiB")
        << TLoopbackServer::OkXml(QByteArray(TWebFetch::MaxBytes + 1, 'x'))
        << "longer than 1048576 bytes";
    QTest::newRow("not server data") << TLoopbackServer::OkXml("BROKEN") << "Server data: <galaxies>";
    QTest::newRow("value out of range") << TLoopbackServer::OkXml("Galaxies=5\nSystems=5000\n")
                                        << "Universe setting Systems: 5000 is out of range";
    QTest::newRow("nobody listening") << QByteArray() << "refused";
    QTest::newRow("compression bomb")
        << Bomb() << "Decompression failed: the compressed answer of http://127.0.0.1:";
}

void TestUniverseImport::failedImportChangesNothing() {
    QFETCH(QByteArray, response);
    QFETCH(QString, message);
    Harness h;
    QString address = h.server.address(QStringLiteral("/s.xml"));
    if (response.isEmpty()) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("http://127.0.0.1:%1/s.xml").arg(probe.serverPort());
    } else {
        h.server.answer("/s.xml", response);
    }
    QVERIFY(h.importFrom(address));
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].title, QStringLiteral("Kestrovia"));
    QVERIFY2(h.shown[0].text.contains(message, Qt::CaseInsensitive), qPrintable(h.shown[0].text));
    QVERIFY(h.prompts.shownLists.isEmpty());
    QVERIFY(h.form.ReadInputs() == TUniverse{});
    QVERIFY(h.importButton()->isEnabled());
    QCOMPARE(h.importButton()->text(), QStringLiteral("Importa…"));
}

void TestUniverseImport::typedAddressThatIsNotTheWebAsksNothingOfTheNetwork() {
    Harness h;
    QVERIFY(h.importFrom(QStringLiteral("ftp://127.0.0.1/s.xml")));
    QCOMPARE(h.shown.size(), 1);
    QVERIFY(h.shown[0].text.startsWith(QLatin1String("Only http and https")));
    QVERIFY(h.server.requests.isEmpty());
    QVERIFY(!h.form.IsImporting());
    // Cancelled prompt: nothing at all.
    h.prompts.address.reset();
    h.form.findChild<QAction*>(QStringLiteral("ImportAddressAction"))->trigger();
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.prompts.promptTitles.last(),
             QStringLiteral("Importa dall'indirizzo | Indirizzo dell'universo (per es. "
                            "s180-it.ogame.gameforge.com):"));
}

void TestUniverseImport::timeLimit() {
    Harness h;
    h.form.SetFetchTimeLimit(300);
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/held.xml"))));
    QCOMPARE(h.shown.size(), 1);
    QVERIFY2(h.shown[0].text.contains(QLatin1String("No answer from")),
             qPrintable(h.shown[0].text));
    QVERIFY(h.form.ReadInputs() == TUniverse{});
}

void TestUniverseImport::dialogStaysUsableAndCancelAbandonsTheDownload() {
    Harness h;
    h.prompts.address = h.server.address(QStringLiteral("/held.xml"));
    h.form.findChild<QAction*>(QStringLiteral("ImportAddressAction"))->trigger();
    QTRY_COMPARE(h.server.heldCount(), 1);
    QVERIFY(h.form.IsImporting());
    QVERIFY(!h.importButton()->isEnabled());
    QCOMPARE(h.importButton()->text(), QStringLiteral("Scaricamento in corso…"));
    // The dialog keeps taking input meanwhile.
    h.edit("GalaxiesEd")->setFocus();
    QTest::keyClicks(h.edit("GalaxiesEd"), "7");
    QCoreApplication::processEvents();
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("97"));
    QTest::mouseClick(h.form.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!h.form.isVisible());
    QVERIFY(!h.form.IsImporting());
    QVERIFY(h.importButton()->isEnabled());
    QTest::qWait(100);
    QVERIFY(h.shown.isEmpty());
    QVERIFY(h.prompts.shownLists.isEmpty());
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("9"));

    // OK during a download keeps the inputs and abandons the download too.
    h.form.show();
    h.form.findChild<QAction*>(QStringLiteral("ImportAddressAction"))->trigger();
    QTRY_COMPARE(h.server.heldCount(), 2);
    QTest::mouseClick(h.form.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!h.form.isVisible());
    QVERIFY(!h.form.IsImporting());
    QTest::qWait(100);
    QVERIFY(h.shown.isEmpty());
    QVERIFY(h.prompts.shownLists.isEmpty());
}

void TestUniverseImport::noProxyAndRedirectsFollowed() {
    // A proxy set for the whole application is not used.
    QTcpServer deadProxy;
    QVERIFY(deadProxy.listen(QHostAddress::LocalHost, 0));
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(
        QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), deadProxy.serverPort()));
    Harness h;
    h.server.answer("/old.xml", TLoopbackServer::Status(
                                    "301 Moved Permanently",
                                    "Location: " + h.server.address("/new.xml").toUtf8() + "\r\n"));
    h.server.answer("/new.xml", TLoopbackServer::OkXml("Galaxies=6\n"));
    const bool done = h.importFrom(h.server.address(QStringLiteral("/old.xml")));
    QNetworkProxy::setApplicationProxy(before);
    QVERIFY(done);
    QVERIFY2(h.shown.isEmpty(), h.shown.isEmpty() ? "" : qPrintable(h.shown[0].text));
    QCOMPARE(h.server.requests.size(), 2);
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("6"));
    QVERIFY(!deadProxy.hasPendingConnections());
}

void TestUniverseImport::importFromFile() {
    Harness h;
    const QString path = h.path(QStringLiteral("serverData.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Current);
    file.close();
    QVERIFY(h.importFile(path));
    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.prompts.promptTitles.last(), QStringLiteral("Dati del server (*.xml)"));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QCOMPARE(h.prompts.shownLists[0].size(), 4);
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("5"));
    // A cancelled file dialog does nothing.
    QVERIFY(h.importFile(QString()));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QVERIFY(h.shown.isEmpty());
}

void TestUniverseImport::importFromMissingOrHugeFile() {
    Harness h;
    const QString missing = h.path(QStringLiteral("none.xml"));
    QVERIFY(h.importFile(missing));
    QCOMPARE(h.shown.size(), 1);
    QVERIFY2(h.shown[0].text.startsWith("Unable to read " + missing), qPrintable(h.shown[0].text));

    const QString huge = h.path(QStringLiteral("huge.xml"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(TWebFetch::MaxBytes + 1, ' '));
    file.close();
    QVERIFY(h.importFile(huge));
    QCOMPARE(h.shown.size(), 2);
    QVERIFY2(h.shown[1].text.contains(QLatin1String("longer than 1048576 bytes")),
             qPrintable(h.shown[1].text));
    QVERIFY(h.prompts.shownLists.isEmpty());
    QVERIFY(h.form.ReadInputs() == TUniverse{});
}

void TestUniverseImport::changeListShowsWhatChanges() {
    const TLingua texts = BuiltInTexts();
    const QList<TImportChangeRow> rows = {{"Galassie", "9", "5"},
                                          {"Regole", "classiche", "attuali"}};
    TImportChangesForm changes(texts, rows);
    changes.show();
    auto* grid = changes.findChild<QTableWidget*>(QStringLiteral("ChangesGrid"));
    QVERIFY(grid && grid->isVisible());
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Regole"));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("attuali"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Ora"));
    QVERIFY(changes.findChild<QPushButton*>(QStringLiteral("ApplyButton"))->isVisible());
    QSignalSpy accepted(&changes, &QDialog::accepted);
    QTest::mouseClick(changes.findChild<QPushButton*>(QStringLiteral("ApplyButton")),
                      Qt::LeftButton);
    QCOMPARE(accepted.size(), 1);

    TImportChangesForm none(texts, {});
    none.show();
    QVERIFY(!none.findChild<QPushButton*>(QStringLiteral("ApplyButton"))->isVisible());
    QVERIFY(!none.findChild<QTableWidget*>(QStringLiteral("ChangesGrid"))->isVisible());
    QCOMPARE(none.findChild<QLabel*>(QStringLiteral("ChangesLbl"))->text(),
             QStringLiteral("L'importazione non cambia nessuna impostazione."));
}

void TestUniverseImport::gameServerData_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("changes"); // caption: before -> after
    QTest::addColumn<QString>("error");       // part of the error box's text
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<serverData timestamp=\"1765900000\" serverId=\"s180-it\">\n"
                            "  <name>Kestrovia</name><number>180</number><language>it</language>\n";
    QTest::newRow("current universe")
        << head +
               "  <version>11.13.2</version><speed>4</speed>\n"
               "  <speedFleetPeaceful>4</speedFleetPeaceful><speedFleetWar>2</speedFleetWar>\n"
               "  <speedFleetHolding>2</speedFleetHolding><galaxies>7</galaxies>\n"
               "  <systems>499</systems><donutGalaxy>1</donutGalaxy><donutSystem>1</donutSystem>\n"
               "  <globalDeuteriumSaveFactor>0.7</globalDeuteriumSaveFactor>\n"
               "  <minerBonusFasterTradingShips>1</minerBonusFasterTradingShips>\n"
               "  <warriorBonusFasterCombatShips>1.5</warriorBonusFasterCombatShips>\n"
               "  <warriorBonusFasterRecyclers>1</warriorBonusFasterRecyclers>\n"
               "  <warriorBonusFuelConsumption>0.25</warriorBonusFuelConsumption>\n"
               "  <warriorBonusFleetHalfSpeed>1</warriorBonusFleetHalfSpeed>\n"
               "</serverData>\n"
        << QStringList{"Regole: classiche -> attuali",
                       "Galassie: 9 -> 7",
                       "Galassie circolari: no -> sì",
                       "Sistemi circolari: no -> sì",
                       "Missioni pacifiche: 1 -> 4",
                       "Missioni di guerra: 1 -> 2",
                       "Stazionamento: 1 -> 2",
                       "Fattore deuterio: 1 -> 0.7",
                       "Generale, velocità navi da combattimento (%): 100 -> 150"}
        << QString();
    QTest::newRow("old universe, one fleet speed")
        << head +
               "  <version>6.8.4</version><speedFleet>3</speedFleet><galaxies>9</galaxies>\n"
               "  <systems>499</systems><donutGalaxy>0</donutGalaxy><donutSystem>0</donutSystem>\n"
               "</serverData>\n"
        << QStringList{"Missioni pacifiche: 1 -> 3", "Missioni di guerra: 1 -> 3",
                       "Stazionamento: 1 -> 3"}
        << QString();
    QTest::newRow("galaxies out of range")
        << head + "  <version>11.0.0</version><galaxies>500</galaxies></serverData>\n"
        << QStringList() << "galaxies";
    QTest::newRow("not server data")
        << QByteArray("<html><body>Not found</body></html>") << QStringList() << "Server data: ";
    QTest::newRow("entity declaration")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE serverData [<!ENTITY big \"999\">]>\n"
                      "<serverData><galaxies>&big;</galaxies></serverData>\n")
        << QStringList() << "Server data: ";
}

void TestUniverseImport::gameServerData() {
    QFETCH(QByteArray, document);
    QFETCH(QStringList, changes);
    QFETCH(QString, error);
    Harness h;
    h.form.SetServerDataReader(ReadServerDataDocument);
    TUniverse mine;
    mine.playerClass = TPlayerClass::General;
    mine.lifeform[0] = {2, 0};
    h.form.ShowUniverse(mine);
    h.server.answer("/api/serverData.xml", TLoopbackServer::OkXml(document));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/api/serverData.xml"))));
    if (!error.isEmpty()) {
        QCOMPARE(h.shown.size(), 1);
        QVERIFY2(h.shown[0].text.contains(error), qPrintable(h.shown[0].text));
        QVERIFY(h.prompts.shownLists.isEmpty());
        QVERIFY(h.form.ReadInputs() == mine);
        return;
    }
    QVERIFY2(h.shown.isEmpty(), h.shown.isEmpty() ? "" : qPrintable(h.shown[0].text));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QStringList shown;
    for (const TImportChangeRow& row : h.prompts.shownLists[0])
        shown << row.setting + ": " + row.before + " -> " + row.after;
    QCOMPARE(shown, changes);
    const TUniverse now = h.form.ReadInputs();
    QCOMPARE(now.playerClass, TPlayerClass::General);
    QVERIFY(now.lifeform[0] == mine.lifeform[0]);
}

QTEST_MAIN(TestUniverseImport)
#include "test_universe_import.moc"
