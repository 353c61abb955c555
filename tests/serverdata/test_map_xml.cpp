// The universe's public documents read into the map: the sample universe's
// players, planets, moons and alliance; hostile and damaged documents that
// must leave the map as it was and name what is wrong; a folder of
// downloaded files; a reading cancelled half way.

#include "serverdata/MapXml.h"

#include "flight/Errors.h"
#include "support/ChildProcess.h"
#include "support/MapSamples.h"

#include <QTemporaryDir>
#include <QtTest>

#include <string>

namespace {

// The conversion goes by length, not up to a first zero byte, so the empty row of the refusals
// arrives as an empty string.
std::string S(const QByteArray& bytes) {
    return bytes.toStdString();
}

// Three readings fill one map, each adding its own kind of document to what the earlier ones left.
// A refused sample would throw EKestrovia out of here and fail the calling test, so the tests can
// take the result as complete.
TUniverseMap SampleMap() {
    TUniverseMap map;
    ReadMapDocument(TMapDocument::Players, S(samples::kPlayersXml), map);
    ReadMapDocument(TMapDocument::Universe, S(samples::kUniverseXml), map);
    ReadMapDocument(TMapDocument::Alliances, S(samples::kAlliancesXml), map);
    return map;
}

} // namespace

// Each test builds its own map or folder, so they can run singly or in any order. QtTest finds
// them as private slots; a slot whose name ends in _data is not a test but supplies the rows for
// its namesake.
class TestMapXml : public QObject {
    Q_OBJECT
  private slots:
    void SampleDocuments() {
        const TUniverseMap map = SampleMap();
        QCOMPARE(map.playersTime, samples::kPlayersTime);
        QCOMPARE(map.universeTime, samples::kUniverseTime);
        // The map keeps one time for each kind of document; for the sample, MapTime has to answer
        // with the universe's.
        QCOMPARE(MapTime(map), samples::kUniverseTime);
        QCOMPARE(map.players.size(), std::size_t(5));
        const TMapPlayer* elodie = PlayerById(map, 100);
        // QVERIFY returns from the test on a null pointer, so it has to stand before the first use
        // of the player.
        QVERIFY(elodie);
        // The two escaped bytes are the UTF-8 form of the accented capital. The hex escape ends at
        // the "l" because that is no hex digit; a name going on with a letter from a to f would
        // need the literal split.
        QCOMPARE(elodie->name, std::string("\xC3\x89lodie"));
        QCOMPARE(elodie->alliance, 500);
        QCOMPARE(PlayerById(map, 101)->status, std::string("i"));
        QCOMPARE(PlayerById(map, 104)->name, std::string("elodie & co")); // &amp; read
        QCOMPARE(PlayerById(map, 104)->alliance, 0);
        QCOMPARE(map.planets.size(), std::size_t(5));
        // The planets are checked by their place in the list, so this relies on the order in which
        // the map keeps them.
        const TMapPlanet& home = map.planets.front();
        QCOMPARE(home.id, 1);
        QCOMPARE(home.player, 100);
        QCOMPARE(home.name, std::string("Homeworld"));
        QCOMPARE(home.galaxy, 1);
        QCOMPARE(home.system, 100);
        QCOMPARE(home.position, 8);
        QVERIFY(home.hasMoon);
        QCOMPARE(home.moonId, 2);
        QCOMPARE(home.moonName, std::string("Moon"));
        QCOMPARE(home.moonSize, 8888);
        QVERIFY(!map.planets[1].hasMoon);
        QCOMPARE(map.alliances.size(), std::size_t(1));
        QCOMPARE(map.alliances[0].tag, std::string("NRD"));
        // The kept text gives the same map back.
        QCOMPARE(WriteMapText(ReadMapText(WriteMapText(map))), WriteMapText(map));
    }

    // QtTest runs RefusedDocument once for each row added here. The types of the columns must be
    // the ones QFETCH names there, which is why the kind of document travels as an int and is cast
    // back. The message column holds only the beginning of the expected text.
    void RefusedDocument_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("message");
        const int universe = static_cast<int>(TMapDocument::Universe);
        const int players = static_cast<int>(TMapDocument::Players);
        // The entity b stands for four times "aaaa", 16 letters. The expected message is about the
        // declaration itself, so the reader has to refuse at the DOCTYPE, whatever the entities
        // would grow to.
        QTest::newRow("entity expansion")
            << players
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE players [<!ENTITY a \"aaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;\">]><players timestamp=\"1\">"
                          "<player id=\"1\" name=\"&b;\"/></players>")
            << "players.xml: the document has a document type declaration";
        // There is no DOCTYPE here, so the entity is undeclared, and the refusal is the one for a
        // malformed document, not the one for a declaration.
        QTest::newRow("external entity")
            << players
            << QByteArray("<players timestamp=\"1\"><player id=\"1\" name=\"&secret;\"/></players>")
            << "players.xml: the document is not well-formed";
        QTest::newRow("wrong root")
            << universe << QByteArray("<players timestamp=\"1\"/>")
            << "universe.xml: the root element is <players>, not <universe>";
        QTest::newRow("server data instead")
            << universe << QByteArray("<serverData><galaxies>9</galaxies></serverData>")
            << "universe.xml: the root element is <serverData>";
        QTest::newRow("no timestamp") << universe << QByteArray("<universe/>")
                                      << "universe.xml: the root element has no timestamp";
        QTest::newRow("bad timestamp") << universe << QByteArray("<universe timestamp=\"-5\"/>")
                                       << "universe.xml: the timestamp '-5' is not a time";
        // The text is sound up to the cut, so the fault shows only where it ends. Whatever was
        // read by then must not have reached the map.
        QTest::newRow("cut short")
            << universe << samples::kUniverseXml.left(samples::kUniverseXml.size() / 2)
            << "universe.xml: the document is not well-formed XML";
        QTest::newRow("empty") << universe << QByteArray()
                               << "universe.xml: the document is not well-formed XML";
        // Only the position is at fault: other rows use 1:2:3 and 1:2:4 and are refused for
        // different reasons, so this one pins 16 as out of range.
        QTest::newRow("coordinates")
            << universe
            << QByteArray("<universe timestamp=\"1\"><planet id=\"9\" player=\"1\" name=\"x\" "
                          "coords=\"1:2:16\"/></universe>")
            << "universe.xml: planet id 9: coords '1:2:16' are not coordinates G:S:P";
        QTest::newRow("no id") << universe
                               << QByteArray("<universe timestamp=\"1\"><planet player=\"1\" "
                                             "coords=\"1:2:3\"/></universe>")
                               << "universe.xml: an element <planet> has no id";
        // The two planets differ in player and coordinates; the shared id alone is enough for the
        // refusal.
        QTest::newRow("planet twice")
            << universe
            << QByteArray(
                   "<universe timestamp=\"1\"><planet id=\"9\" player=\"1\" coords=\"1:2:3\"/>"
                   "<planet id=\"9\" player=\"2\" coords=\"1:2:4\"/></universe>")
            << "universe.xml: planet id 9 appears twice";
        QTest::newRow("two moons")
            << universe
            << QByteArray(
                   "<universe timestamp=\"1\"><planet id=\"9\" player=\"1\" coords=\"1:2:3\">"
                   "<moon id=\"1\"/><moon id=\"2\"/></planet></universe>")
            << "universe.xml: planet id 9 has two moons";
        // A lenient conversion could take "1e3" as 1000, or as 1 by stopping at the letter. An id
        // must be digits throughout.
        QTest::newRow("player id not a number")
            << players << QByteArray("<players timestamp=\"1\"><player id=\"1e3\"/></players>")
            << "players.xml: <player> id '1e3' is not a whole number";
        // Twenty elements inside the root make 21 levels, well over the limit of 16. None of them
        // is closed, so the depth has to be noticed on the way down, before the end of the text
        // would make the document malformed.
        QByteArray deep = "<universe timestamp=\"1\">";
        for (int i = 0; i < 20; ++i)
            deep += "<a>";
        QTest::newRow("depth") << universe << deep
                               << "universe.xml: elements are nested deeper than 16 levels";
        // One byte more than the limit is the smallest size that must be refused. The root tag is
        // exactly 24 characters long and replaces 24 blanks, so the size stays the same; change
        // the tag and the 24 must follow. The root is never closed, so the size has to be reported
        // ahead of the malformed XML.
        QByteArray large(static_cast<qsizetype>(kMaxMapDocumentSize) + 1, ' ');
        large.replace(0, 24, "<universe timestamp=\"1\">");
        QTest::newRow("size") << universe << large
                              << "universe.xml: the document is larger than 67108864 bytes";
    }
    void RefusedDocument() {
        QFETCH(int, kind);
        QFETCH(QByteArray, document);
        QFETCH(QString, message);
        // The map starts filled, not empty, so the comparison at the end notices lost or replaced
        // content as well as anything added by a reading that failed half way.
        TUniverseMap map = SampleMap();
        const std::string before = WriteMapText(map);
        try {
            ReadMapDocument(static_cast<TMapDocument>(kind), S(document), map);
            QFAIL("the document was taken");
        } catch (const EKestrovia& e) {
            // Only the beginning is compared, since some rows leave out the tail of the message.
            // The full text is shown when the check fails.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
        QCOMPARE(WriteMapText(map), before);
    }

    // Nothing the map does not know stops it: other attributes, elements
    // and a namespace the game may add one day.
    void UnknownPartsIgnored() {
        TUniverseMap map;
        // The unknown <ring/> stands before the moon, so skipping it must bring the reader back
        // inside the planet, or the moon would be lost. The coordinates begin with a blank, which
        // is accepted too: " 1:2:3" still gives position 3.
        ReadMapDocument(TMapDocument::Universe,
                        "<?xml version=\"1.0\"?><!-- made by hand --><universe timestamp=\"5\" "
                        "serverId=\"x\"><note>new</note><planet id=\"1\" player=\"2\" "
                        "coords=\" 1:2:3\" extra=\"y\"><ring/><moon id=\"3\" name=\"M\"/>"
                        "</planet></universe>",
                        map);
        QCOMPARE(map.planets.size(), std::size_t(1));
        QVERIFY(map.planets[0].hasMoon);
        QCOMPARE(map.planets[0].position, 3);
    }

    // The steps build on each other: the comparison needs the whole folder, and the files are then
    // removed one after the other. By the last reading both the alliances and the players are
    // gone, and the error has to name the players.
    void Folder() {
        QTemporaryDir dir;
        QVERIFY(samples::WriteMapFolder(dir.path()));
        QCOMPARE(WriteMapText(ReadMapFolder(dir.path().toStdString())), WriteMapText(SampleMap()));
        // The alliances may be missing; the players may not.
        QVERIFY(QFile::remove(dir.filePath("alliances.xml")));
        QVERIFY(ReadMapFolder(dir.path().toStdString()).alliances.empty());
        QVERIFY(QFile::remove(dir.filePath("players.xml")));
        try {
            ReadMapFolder(dir.path().toStdString());
            QFAIL("a folder without players.xml was taken");
        } catch (const EKestrovia& e) {
            // Only the path is fixed here; the system's reason follows it and is left open.
            QVERIFY2(QString(e.what()).startsWith("Unable to read " + dir.filePath("players.xml")),
                     e.what());
        }
    }

    // A file the user may not read is named with the system's reason.
    void UnreadableFile() {
        QTemporaryDir dir;
        QVERIFY(samples::WriteMapFolder(dir.path()));
        // The child may run as another user than the folder's owner. Others therefore need to list
        // and enter the folder, or the failure would come from the folder and not from the file.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        // The owner loses the right to read as well, so the test also holds when it runs as an
        // ordinary user and the child keeps that user.
        QVERIFY(QFile::setPermissions(dir.filePath("universe.xml"), QFile::WriteOwner));
        const std::string folder = dir.path().toStdString();
        const std::string expected =
            "Unable to read " + folder + "/universe.xml: Permission denied";
        // Checks made in the child would not reach this process's test log, so the outcome travels
        // as an exit status: 0 for the expected message, 1 for another one, 2 when the folder was
        // read after all. Run's own failures start at 120 and cannot be mistaken for these. The
        // child leaves through _exit, so its copy of dir does not delete the folder.
        const int result = child::Run(
            [&] {
                try {
                    ReadMapFolder(folder);
                } catch (const EKestrovia& e) {
                    return std::string(e.what()) == expected ? 0 : 1;
                }
                return 2;
            },
            true);
        QCOMPARE(result, 0);
    }

    // The flag is already set when the reading starts, so the outcome depends on neither a second
    // thread nor timing.
    void Cancelled() {
        const std::string large = S(samples::LargeUniverseXml(20000));
        std::atomic<bool> cancel{true};
        TUniverseMap map;
        try {
            ReadMapDocument(TMapDocument::Universe, large, map, &cancel);
            QFAIL("a cancelled reading went on");
        } catch (const EKestrovia& e) {
            QCOMPARE(QString(e.what()), QString("universe.xml: cancelled"));
        }
        QVERIFY(map.planets.empty());
        // The same text and map are used again with the flag lowered. All 20000 planets arriving
        // shows that the flag caused the refusal, not the document, and that the cancelled attempt
        // left nothing in the way.
        cancel = false;
        ReadMapDocument(TMapDocument::Universe, large, map, &cancel);
        QCOMPARE(map.planets.size(), std::size_t(20000));
    }
};

// This main creates no application object, which is enough because no test here needs an event
// loop.
QTEST_APPLESS_MAIN(TestMapXml)
#include "test_map_xml.moc"
