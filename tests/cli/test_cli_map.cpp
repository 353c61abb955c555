// kestrovia-cli's departure from the universe's downloaded documents:
// --map DIR, --player NAME and --home by a planet's or moon's name or by
// coordinates; each gives the report of the same coordinates typed out, and
// what cannot be used is refused with the option that gave it.

#include "support/CliRun.h"
#include "support/MapSamples.h"

#include <QtTest>

namespace {

QStringList FleetSave() {
    return {"fleetsave",       "--ships",     "sc=1", "--drives", "6,0,0", "--return",
            IsoAfterNow(7200), "--tolerance", "30",   "--now",    kNowText};
}

} // namespace

class TestCliMap : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_map;

  private slots:
    void initTestCase() {
        m_map = m_dir.filePath("map");
        QVERIFY(samples::WriteMapFolder(m_map));
        QVERIFY(QDir().mkpath(m_dir.filePath("hostile")));
        QVERIFY(samples::WriteFile(m_dir.filePath("hostile/players.xml"), samples::kPlayersXml));
        QVERIFY(samples::WriteFile(
            m_dir.filePath("hostile/universe.xml"),
            "<!DOCTYPE universe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><universe "
            "timestamp=\"1\">&x;</universe>"));
    }

    void HomeFromMap_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("coordinates");
        QTest::newRow("moon by name")
            << QStringList{"--player", "\xC3\x89lodie", "--home", "Moon"} << "1:100:8";
        QTest::newRow("planet, names folded")
            << QStringList{"--player",
                           "\xD0\xB2\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80",
                           "--home", "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"}
            << "4:400:10";
        QTest::newRow("moon by coordinates")
            << QStringList{"--player", "\xC3\x89lodie", "--home", "3:252:4m"} << "3:252:4";
        QTest::newRow("coordinates without player") << QStringList{"--home", "1:3:15"} << "1:3:15";
    }
    void HomeFromMap() {
        QFETCH(QStringList, args);
        QFETCH(QString, coordinates);
        const CliRun typed = Cli(FleetSave() + QStringList{"--home", coordinates});
        QCOMPARE(typed.status, 0);
        const CliRun named = Cli(FleetSave() + QStringList{"--map", m_map} + args);
        QCOMPARE(named.err, QString());
        QCOMPARE(named.status, 0);
        QCOMPARE(named.out, typed.out);
        QVERIFY(named.out.contains("[" + coordinates + "]"));
    }

    // The moon's m needs no map: a moon lies where its planet does.
    void MoonWithoutMap() {
        const CliRun moon = Cli(FleetSave() + QStringList{"--home", "1:100:8m", "--json"});
        QCOMPARE(moon.status, 0);
        QCOMPARE(moon.out, Cli(FleetSave() + QStringList{"--home", "1:100:8", "--json"}).out);
    }

    void Refused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("player without map")
            << QStringList{"--player", "x", "--home", "1:1:1"}
            << "--player: needs --map, the folder of the universe's downloaded files";
        QTest::newRow("unknown player")
            << QStringList{"--map", "%MAP%", "--player", "Nobody", "--home", "Moon"}
            << "--player: no player of the map is named 'Nobody'";
        QTest::newRow("unknown place")
            << QStringList{"--map", "%MAP%", "--player", "\xC3\x89lodie", "--home", "Mars"}
            << "--home: the player has no planet or moon named 'Mars' (or more than one)";
        QTest::newRow("name without player") << QStringList{"--map", "%MAP%", "--home", "Moon"}
                                             << "--home: 'Moon' is not G:S:P[m]; a planet's "
                                                "name needs --player";
        QTest::newRow("missing folder")
            << QStringList{"--map", "%DIR%/none", "--player", "x", "--home", "Moon"}
            << "--map: Unable to read %DIR%/none/players.xml: No such file or directory";
        QTest::newRow("hostile universe.xml")
            << QStringList{"--map", "%DIR%/hostile", "--player", "x", "--home", "Moon"}
            << "--map: universe.xml: the document has a document type declaration";
    }
    void Refused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        for (QString& a : args)
            a.replace("%MAP%", m_map).replace("%DIR%", m_dir.path());
        message.replace("%DIR%", m_dir.path());
        const CliRun run = Cli(FleetSave() + args);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliMap)
#include "test_cli_map.moc"
