// The universe dialog's import, from a file and from a real HTTP server on
// loopback: the change list, what it takes over and what it leaves.

#include "MessageBoxes.h"
#include "support/UniverseImportHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

class TestUniverseImport : public QObject {
    Q_OBJECT

  private slots:
    void appliedImportFillsTheInputsOnly();
    void declinedImportChangesNothing();
    void playersOwnSettingsAreNeverImported();
    void importWithoutChangesSaysSo();
    void importFromFile();
    void importFromMissingOrHugeFile();
    void changeListShowsWhatChanges();
    void gameServerData_data();
    void gameServerData();
    void refusalShowsTheElementsItNames();
};

void TestUniverseImport::appliedImportFillsTheInputsOnly() {
    TUniverseImportHarness h;
    h.server.answer("/api/serverData.xml", TLoopbackServer::OkXml(kCurrentUniverse));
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
    TUniverseImportHarness h;
    h.prompts.apply = false;
    h.edit("SystemsEd")->setText(QStringLiteral("300")); // typed, not yet confirmed
    h.server.answer("/s.xml", TLoopbackServer::OkXml(kCurrentUniverse));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/s.xml"))));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("9"));
    QCOMPARE(h.edit("SystemsEd")->text(), QStringLiteral("300"));
    QCOMPARE(h.edit("WarEd")->text(), QStringLiteral("1"));
    QVERIFY(h.shown.isEmpty());
}

void TestUniverseImport::playersOwnSettingsAreNeverImported() {
    TUniverseImportHarness h;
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
    TUniverseImportHarness h;
    h.server.answer("/s.xml", TLoopbackServer::OkXml("Galaxies=9\nRules=classic\n"));
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/s.xml"))));
    QCOMPARE(h.prompts.shownLists.size(), 1);
    QVERIFY(h.prompts.shownLists[0].isEmpty());
    QVERIFY(h.form.ReadInputs() == TUniverse{});
}

void TestUniverseImport::importFromFile() {
    TUniverseImportHarness h;
    const QString path = h.path(QStringLiteral("serverData.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kCurrentUniverse);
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
    TUniverseImportHarness h;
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
    // A web page says what it is and what was expected.
    QTest::newRow("not server data")
        << QByteArray("<html><body>Not found</body></html>") << QStringList()
        << "Server data: the document is not server data: its root element is <html>, where "
           "<serverData> was expected";
    QTest::newRow("web page with a document type")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head></html>")
        << QStringList() << "Server data: the document has a document type declaration";
    QTest::newRow("entity declaration")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE serverData [<!ENTITY big \"999\">]>\n"
                      "<serverData><galaxies>&big;</galaxies></serverData>\n")
        << QStringList() << "Server data: ";
}

void TestUniverseImport::gameServerData() {
    QFETCH(QByteArray, document);
    QFETCH(QStringList, changes);
    QFETCH(QString, error);
    TUniverseImportHarness h;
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

// The error box shows its text as it is: the names of the elements in angle
// brackets are not taken for markup and dropped.
void TestUniverseImport::refusalShowsTheElementsItNames() {
    TUniverseImportHarness h;
    h.form.SetServerDataReader(ReadServerDataDocument);
    h.server.answer("/s.xml", TLoopbackServer::Ok("<html><body>Not found</body></html>"));
    const boxes::ScopedRecorder real{nullptr};
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QTimer answer;
    connect(&answer, &QTimer::timeout, &answer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            text = label->text();
            format = label->textFormat();
        }
        box->accept();
    });
    answer.start(20);
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/s.xml"))));
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(text.contains(QLatin1String("its root element is <html>, where <serverData> was "
                                         "expected")),
             qPrintable(text));
}

QTEST_MAIN(TestUniverseImport)
#include "test_universe_import.moc"
