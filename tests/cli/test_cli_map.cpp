// kestrovia-cli's departure from the universe's downloaded documents:
// --map DIR, --player NAME and --home by a planet's or moon's name or by
// coordinates; each gives the report of the same coordinates typed out, and
// what cannot be used is refused with the option that gave it.

#include "support/CliRun.h"
#include "support/MapSamples.h"

#include <QtTest>

namespace {

// Runs the fleetsave command as a child of each test and compares whole outputs, which works
// because the current time is fixed by an argument. The arguments returned here name no home, so a
// test adds its own --home and, where needed, --map and --player. The map folders are written
// once, before the first test, and later only read. Successful runs are held against a run that
// types plain coordinates; refused ones are judged by exit status, empty output and message.
QStringList FleetSave() {
    return {"fleetsave",       "--ships",     "sc=1", "--drives", "6,0,0", "--return",
            IsoAfterNow(7200), "--tolerance", "30",   "--now",    kNowText};
}

} // namespace

class TestCliMap : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the usable map folder inside m_dir, set by initTestCase. It goes to --map directly
    // or through the %MAP% placeholder, and vanishes with m_dir.
    QString m_map;

  private slots:
    void initTestCase() {
        m_map = m_dir.filePath("map");
        QVERIFY(samples::WriteMapFolder(m_map));
        QVERIFY(QDir().mkpath(m_dir.filePath("hostile")));
        // The sample players document goes in here too, so that the refusal expected of this
        // folder names universe.xml and not a missing players.xml.
        QVERIFY(samples::WriteFile(m_dir.filePath("hostile/players.xml"), samples::kPlayersXml));
        // The entity would pull a local file into the document if a parser resolved it. The
        // expected message is about the declaration itself.
        QVERIFY(samples::WriteFile(
            m_dir.filePath("hostile/universe.xml"),
            "<!DOCTYPE universe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><universe "
            "timestamp=\"1\">&x;</universe>"));
    }

    void HomeFromMap_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("coordinates");
        // Names are given as UTF-8 bytes. The hex escape ends at the l, which is no hex digit; a
        // name going on with a to f there would need a split literal.
        QTest::newRow("moon by name")
            << QStringList{"--player", "\xC3\x89lodie", "--home", "Moon"} << "1:100:8";
        QTest::newRow("planet, names folded")
            << QStringList{"--player",
                           "\xD0\xB2\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80",
                           "--home", "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"}
            << "4:400:10";
        // The expected coordinates drop the m: 3:252:4m has to give the report of 3:252:4.
        QTest::newRow("moon by coordinates")
            << QStringList{"--player", "\xC3\x89lodie", "--home", "3:252:4m"} << "3:252:4";
        // HomeFromMap still passes --map for this row, so it shows that a map without a player
        // leaves typed coordinates as they are.
        QTest::newRow("coordinates without player") << QStringList{"--home", "1:3:15"} << "1:3:15";
    }
    void HomeFromMap() {
        QFETCH(QStringList, args);
        QFETCH(QString, coordinates);
        // The reference run, without a map.
        const CliRun typed = Cli(FleetSave() + QStringList{"--home", coordinates});
        QCOMPARE(typed.status, 0);
        const CliRun named = Cli(FleetSave() + QStringList{"--map", m_map} + args);
        // Checked before the status, so that a failing run shows its message; it also demands that
        // a good run writes nothing to the error stream.
        QCOMPARE(named.err, QString());
        QCOMPARE(named.status, 0);
        QCOMPARE(named.out, typed.out);
        // Equal outputs alone would not show that the home was used, so the report must also hold
        // it in brackets.
        QVERIFY(named.out.contains("[" + coordinates + "]"));
    }

    // The moon's m needs no map: a moon lies where its planet does.
    void MoonWithoutMap() {
        const CliRun moon = Cli(FleetSave() + QStringList{"--home", "1:100:8m", "--json"});
        QCOMPARE(moon.status, 0);
        QCOMPARE(moon.out, Cli(FleetSave() + QStringList{"--home", "1:100:8", "--json"}).out);
    }

    // A deployment from the colony whose galaxy line reaches galaxy 1 names
    // the player's planets and moon there; the report is the one without the
    // map with that line added, and each JSON line carries its places.
    void DeploymentNamesOwnPlaces() {
        // Without --home, so that the same list serves the runs from typed coordinates and those
        // from the map.
        const QStringList args{"fleetsave", "--ships",           "sc=1",        "--drives", "6,0,0",
                               "--return",  IsoAfterNow(247500), "--tolerance", "30",       "--now",
                               kNowText,    "--mission",         "deploy"};
        const CliRun plain = Cli(args + QStringList{"--home", "3:252:4"});
        QCOMPARE(plain.status, 0);
        const CliRun named = Cli(
            args + QStringList{"--map", m_map, "--player", "\xC3\x89lodie", "--home", "Colony"});
        QCOMPARE(named.err, QString());
        QCOMPARE(named.status, 0);
        // The expected order is by coordinates, with the moon right after its planet. Colony, the
        // home at 3:252:4, is not among them, as it lies outside galaxy 1.
        const QString places = "1:3:15 Outpost, 1:100:8 Homeworld, 1:100:8m Moon";
        QStringList lines = named.out.split('\n');
        const auto added = std::find_if(lines.begin(), lines.end(),
                                        [&](const QString& l) { return l.endsWith(places); });
        QVERIFY2(added != lines.end(), qPrintable(named.out));
        // Galaxies 5 and 1 both lie two away from galaxy 3, so one target line covers them, and
        // the places must stand directly below it.
        QVERIFY((added - 1)->startsWith("--> [5:xx:xx]  o [1:xx:xx]"));
        // Erasing invalidates the iterator, so the line before it is read first. Splitting keeps
        // empty parts, so joining gives back every other byte, the final newline included.
        lines.erase(added);
        QCOMPARE(lines.join('\n'), plain.out);

        const QJsonObject json = Cli(args + QStringList{"--map", m_map, "--player", "\xC3\x89lodie",
                                                        "--home", "Colony", "--json"})
                                     .Json();
        const QJsonArray jsonLines = json["lines"].toArray();
        // A single target line is expected, which is why the checks below read index 0.
        QCOMPARE(jsonLines.size(), 1);
        const QJsonArray namedJson = jsonLines[0].toObject()["named"].toArray();
        QCOMPARE(namedJson.size(), 3);
        // Index 2 is the moon, last as in the text report; its coordinates keep the m that tells
        // it from the planet at 1:100:8.
        QCOMPARE(namedJson[2].toObject()["coordinates"].toString(), QString("1:100:8m"));
        QCOMPARE(namedJson[2].toObject()["kind"].toString(), QString("moon"));
        QCOMPARE(namedJson[2].toObject()["name"].toString(), QString("Moon"));
        // Without the map no line has the member.
        const QJsonObject bare = Cli(args + QStringList{"--home", "3:252:4", "--json"}).Json();
        // The member has to be absent, not just an empty array.
        QVERIFY(!bare["lines"].toArray()[0].toObject().contains("named"));
    }

    // Each row holds arguments and a part of the expected error. %MAP% and %DIR% stand for the
    // temporary paths and are filled in by Refused.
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
        // The message shows that players.xml is the first file missed, and ends in the system's
        // own wording for a missing file.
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
        // The message needs the same replacement, since the missing folder's path is part of it.
        message.replace("%DIR%", m_dir.path());
        const CliRun run = Cli(FleetSave() + args);
        QCOMPARE(run.status, 2);
        // A refusal must not leave part of a report on the standard output.
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliMap)
#include "test_cli_map.moc"
