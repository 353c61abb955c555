// kestrovia-cli's help, and the arguments and values it refuses: the
// message, the exit status and nothing on stdout.

#include "support/CliRun.h"

#include <QtTest>

class TestCliArguments : public QObject {
    Q_OBJECT

    TCliFolder m_dir;

  private slots:
    void initTestCase() { QVERIFY(m_dir.Prepare()); }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        const QStringList calc = {"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                                  "--ships", "sc=1",   "--drives", "0,0,0", "--now-depart"};
        const QStringList save = {"fleetsave", "--home",      "1:1:1", "--ships",
                                  "sc=1",      "--drives",    "0,0,0", "--return",
                                  kNowText,    "--tolerance", "30"};
        QTest::newRow("no command") << QStringList{} << "command";
        QTest::newRow("unknown command") << QStringList{"fly"} << "'fly'";
        QTest::newRow("unknown option") << calc + QStringList{"--fast"} << "--fast";
        QTest::newRow("stray word") << calc + QStringList{"now"} << "'now'";
        QTest::newRow("option of another command")
            << calc + QStringList{"--home", "1:1:1"} << "--home";
        QTest::newRow("twice") << calc + QStringList{"--json", "--json"} << "--json";
        QTest::newRow("missing value") << calc + QStringList{"--galaxies"} << "--galaxies";
        QTest::newRow("value of a switch") << calc + QStringList{"--trader=yes"} << "--trader";
        QTest::newRow("missing ships")
            << calc.mid(0, 5) + QStringList{"--drives", "0,0,0", "--now-depart"} << "--ships";
        QTest::newRow("missing tolerance") << save.mid(0, 9) << "--tolerance";
        QTest::newRow("no mode") << calc.mid(0, 9) << "--now-depart";
        QTest::newRow("two modes") << calc + QStringList{"--arrive", kNowText} << "--arrive";
        QTest::newRow("coordinates")
            << QStringList{"calc",    "--from", "1:x:1",    "--to",  "1:1:2",
                           "--ships", "sc=1",   "--drives", "0,0,0", "--now-depart"}
            << "--from";
        QTest::newRow("two coordinates")
            << QStringList{"calc",    "--from", "1:1:1",    "--to",  "1:2",
                           "--ships", "sc=1",   "--drives", "0,0,0", "--now-depart"}
            << "--to";
        QTest::newRow("home") << QStringList{"fleetsave", "--home", "a:1:1"} + save.mid(3)
                              << "--home";
        QTest::newRow("ship kind")
            << QStringList{"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                           "--ships", "xx=1",   "--drives", "0,0,0", "--now-depart"}
            << "--ships";
        QTest::newRow("ship id") << QStringList{"calc",  "--from",      "1:1:1", "--to",
                                                "1:1:2", "--ships",     "212=1", "--drives",
                                                "0,0,0", "--now-depart"}
                                 << "--ships";
        QTest::newRow("negative count")
            << QStringList{"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                           "--ships", "sc=-1",  "--drives", "0,0,0", "--now-depart"}
            << "--ships";
        QTest::newRow("count") << QStringList{"calc",  "--from",      "1:1:1",   "--to",
                                              "1:1:2", "--ships",     "sc=many", "--drives",
                                              "0,0,0", "--now-depart"}
                               << "--ships";
        QTest::newRow("kind twice")
            << QStringList{"calc",    "--from",     "1:1:1",    "--to",  "1:1:2",
                           "--ships", "sc=1,202=2", "--drives", "0,0,0", "--now-depart"}
            << "--ships";
        QTest::newRow("new kind, classic rules")
            << QStringList{"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                           "--ships", "pf=1",   "--drives", "0,0,0", "--now-depart"}
            << "--ships";
        QTest::newRow("drives") << QStringList{"calc",  "--from",      "1:1:1", "--to",
                                               "1:1:2", "--ships",     "sc=1",  "--drives",
                                               "1,2",   "--now-depart"}
                                << "--drives";
        QTest::newRow("speed") << QStringList{"flight", "--from",  "1:1:1", "--to",
                                              "1:1:2",  "--ships", "sc=1",  "--drives",
                                              "0,0,0",  "--speed", "55"}
                               << "--speed";
        QTest::newRow("speed 0") << QStringList{"flight", "--from",  "1:1:1", "--to",
                                                "1:1:2",  "--ships", "sc=1",  "--drives",
                                                "0,0,0",  "--speed", "0"}
                                 << "--speed";
        QTest::newRow("time") << save.mid(0, 7) +
                                     QStringList{"--return", "tomorrow", "--tolerance", "30"}
                              << "--return";
        QTest::newRow("31 February")
            << calc.mid(0, 9) + QStringList{"--depart", "2026-02-31T10:00:00"} << "--depart";
        QTest::newRow("now") << calc + QStringList{"--now", "2026-12-15T25:00:00"} << "--now";
        QTest::newRow("tolerance")
            << save.mid(0, 9) + QStringList{"--tolerance", "half"} << "--tolerance";
        QTest::newRow("rules") << calc + QStringList{"--rules", "modern"} << "--rules";
        QTest::newRow("galaxies") << calc + QStringList{"--galaxies", "0"} << "--galaxies";
        QTest::newRow("systems") << calc + QStringList{"--systems", "1000"} << "--systems";
        QTest::newRow("fleet speed")
            << calc + QStringList{"--fleet-speed-war", "0.5"} << "--fleet-speed-war";
        QTest::newRow("fleet speed decimals")
            << calc + QStringList{"--fleet-speed-peaceful", "2.25"} << "--fleet-speed-peaceful";
        QTest::newRow("holding speed")
            << calc + QStringList{"--fleet-speed-holding", "nan"} << "--fleet-speed-holding";
        QTest::newRow("deuterium factor")
            << calc + QStringList{"--deuterium-factor", "1.5"} << "--deuterium-factor";
        QTest::newRow("mission") << calc + QStringList{"--mission", "raid"} << "--mission";
        QTest::newRow("class") << calc + QStringList{"--class", "admiral"} << "--class";
        QTest::newRow("lifeform") << calc + QStringList{"--lifeform", "rec=fast"} << "--lifeform";
        QTest::newRow("hold") << calc + QStringList{"--hold", "100"} << "--hold";
        QTest::newRow("server data missing")
            << calc + QStringList{"--server-data", "/nonexistent/serverData.xml"}
            << "--server-data";
        QTest::newRow("server data broken")
            << calc + QStringList{"--server-data", "%DIR%/kestrovia.ini"} << "--server-data";
        QTest::newRow("ini missing")
            << calc + QStringList{"--ini", "/nonexistent/kestrovia.ini"} << "--ini";
        QTest::newRow("lang missing")
            << calc + QStringList{"--lang", "/nonexistent/English.lng"} << "--lang";
        QTest::newRow("lang not a language file")
            << calc + QStringList{"--lang", "%DIR%/kestrovia.ini"} << "--lang";
    }

    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const CliRun run = Cli(m_dir.WithDir(args));
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
    }

    // Values refused with one line that names them.
    void refusedValues_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QStringList calc = {"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                                  "--ships", "sc=1",   "--drives", "0,0,0", "--now-depart"};
        QTest::newRow("two signs") << calc + QStringList{"--lifeform", "sc=+-5/0"}
                                   << "--lifeform: Universe setting Lifeform: '+-5' is not a number";
        QTest::newRow("kind twice") << calc + QStringList{"--lifeform", "rec=1,209=2"}
                                    << "--lifeform: Universe setting Lifeform: '209' is given twice";
        QTest::newRow("one decimal and a bit")
            << calc + QStringList{"--fleet-speed-war", "1.0000000001"}
            << "--fleet-speed-war: Universe setting FleetSpeedWar: 1.0000000001 has more than 1 "
               "decimal";
        QTest::newRow("two decimals and a bit")
            << calc + QStringList{"--deuterium-factor", "0.70000000001"}
            << "--deuterium-factor: Universe setting DeuteriumFactor: 0.70000000001 has more "
               "than 2 decimals";
        QTest::newRow("return after 2038")
            << QStringList{"fleetsave",   "--home",   "1:1:1",
                           "--ships",     "sc=1",     "--drives",
                           "0,0,0",       "--return", "2040-01-01T00:00:00",
                           "--tolerance", "30",       "--now",
                           kNowText}
            << "--return: '2040-01-01T00:00:00' is after the latest moment accepted, "
               "2038-01-19T03:14:07";
        QTest::newRow("year 0") << calc.mid(0, 9) + QStringList{"--depart", "0000-01-01T00:00:00"}
                                << "--depart: '0000-01-01T00:00:00' is before the earliest moment "
                                   "accepted, 1901-12-13T20:45:52";
        // A mission's ships are refused at the argument, naming the kinds it
        // needs, before any search.
        const QStringList flight = {"flight", "--from",  "1:1:1",   "--to",     "1:1:2", "--speed",
                                    "100",    "--rules", "current", "--drives", "6,4,2"};
        QTest::newRow("harvest without collectors")
            << flight + QStringList{"--mission", "harvest", "--ships", "lc=10"}
            << "--ships: the harvest mission needs recyclers or pathfinders (rec,pf)";
        QTest::newRow("espionage with a fighter")
            << flight + QStringList{"--mission", "espionage", "--ships", "esp=3,lf=1"}
            << "--ships: the espionage mission flies spy probes only (esp)";
        QTest::newRow("moon destruction without a death star")
            << flight + QStringList{"--mission", "moon-destruction", "--ships", "rip=2"}
            << "--ships: the moon-destruction mission needs at least one death star (ds)";
        QTest::newRow("colonise without a colony ship")
            << flight + QStringList{"--mission", "colonise", "--ships", "sc=2"}
            << "--ships: the colonise mission needs a colony ship (col)";
        QTest::newRow("alliance defence over 32 hours")
            << flight + QStringList{"--mission", "holding", "--hold", "33", "--ships", "sc=2"}
            << "--hold: Hold time: 33 hours is out of range (0 to 32)";
        QTest::newRow("line break") << calc + QStringList{"--mission", "war\nx"}
                                    << "--mission: 'war\\nx' is neither transport, attack, "
                                       "alliance-defence, expedition, deploy, colonise, "
                                       "alliance-attack, espionage, harvest, moon-destruction nor "
                                       "discovery (nor the speed classes peaceful, war, holding)";
        // A departure or target outside the universe, under either rules;
        // the message comes from the texts in force.
        const QStringList fleetsave = {
            "fleetsave",       "--ships",     "sc=1", "--drives", "0,0,0", "--return",
            IsoAfterNow(3600), "--tolerance", "30",   "--now",    kNowText};
        const QString outside = QStringLiteral(" è fuori dall'universo (da 1 a ");
        QTest::newRow("home galaxy 12") << fleetsave + QStringList{"--home", "12:250:8"}
                                        << "--home: Galassia di partenza 12" + outside + "9)";
        QTest::newRow("home galaxy 12, current rules")
            << fleetsave + QStringList{"--home", "12:250:8", "--rules", "current"}
            << "--home: Galassia di partenza 12" + outside + "9)";
        QTest::newRow("home in English")
            << fleetsave + QStringList{"--home", "3:600:8", "--lang",
                                       KESTROVIA_SOURCE_DIR "/lang/English.lng"}
            << "--home: Departure system 600 is outside the universe (1 to 499)";
        QTest::newRow("home position 16")
            << fleetsave + QStringList{"--home", "1:1:16", "--mission", "expedition", "--hold", "1"}
            << "--home: Posizione di partenza 16" + outside + "15)";
        QTest::newRow("home position 0")
            << fleetsave + QStringList{"--home", "0:250:0", "--galaxies", "20"}
            << "--home: Galassia di partenza 0" + outside + "20)";
        QTest::newRow("calc target galaxy")
            << QStringList{"calc", "--from",   "1:1:1", "--to",         "10:1:1",  "--ships",
                           "sc=1", "--drives", "0,0,0", "--now-depart", "--rules", "current"}
            << "--to: Galassia bersaglio 10" + outside + "9)";
        QTest::newRow("calc departure")
            << QStringList{"calc",    "--from", "1:0:1",    "--to",  "1:1:1",
                           "--ships", "sc=1",   "--drives", "0,0,0", "--now-depart"}
            << "--from: Sistema di partenza 0" + outside + "499)";
        QTest::newRow("flight target 16")
            << QStringList{"flight", "--from",  "1:1:1", "--to",     "1:1:16", "--speed",
                           "100",    "--ships", "sc=1",  "--drives", "0,0,0"}
            << "--to: Posizione bersaglio 16" + outside + "15)";
        QTest::newRow("ini folder") << calc + QStringList{"--ini", "%DIR%"}
                                    << "--ini: cannot read %DIR% (Is a directory)";
    }

    void refusedValues() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun run = Cli(m_dir.WithDir(args));
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, message.replace("%DIR%", m_dir.path()) + "\n");
    }

    // Computation errors: the window's message, status 1, nothing on stdout.
    void computationErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("tolerance overflows")
            << QStringList{"fleetsave",  "--home", "1:1:1",    "--ships",         "sc=1",
                           "--drives",   "0,0,0",  "--return", IsoAfterNow(3600), "--tolerance",
                           "2147483647", "--now",  kNowText}
            << "Integer overflow.";
        QTest::newRow("cargo total overflows")
            << QStringList{"flight", "--from",  "1:1:1",         "--to",     "1:1:2", "--speed",
                           "100",    "--ships", "lc=2147483647", "--drives", "0,0,0"}
            << "Integer overflow.";
        QTest::newRow("negative drive")
            << QStringList{"flight", "--from",  "1:1:1", "--to",     "1:1:2",  "--speed",
                           "100",    "--ships", "sc=1",  "--drives", "-20,0,0"}
            << "Invalid floating point operation.";
        QTest::newRow("empty fleet")
            << QStringList{"flight", "--from",  "1:1:1", "--to",     "1:1:2", "--speed",
                           "100",    "--ships", "sc=0",  "--drives", "0,0,0"}
            << "Nessuna flotta selezionata!!!";
    }

    void computationErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        for (const QStringList& a : {args, args + QStringList{"--json"}}) {
            const CliRun run = Cli(a);
            QCOMPARE(run.status, 1);
            QVERIFY(run.out.isEmpty());
            QCOMPARE(run.err, message + "\n");
        }
    }

    void helpListsEverything() {
        const CliRun run = Cli({"--help"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        for (const char* word : {"flight",
                                 "fleetsave",
                                 "calc",
                                 "--from",
                                 "--to",
                                 "--speed",
                                 "--ships",
                                 "--drives",
                                 "--home",
                                 "--return",
                                 "--depart",
                                 "--tolerance",
                                 "--now-depart",
                                 "--arrive",
                                 "--round-trip",
                                 "--now",
                                 "--lang",
                                 "--json",
                                 "--rules",
                                 "--galaxies",
                                 "--systems",
                                 "--donut-galaxies",
                                 "--donut-systems",
                                 "--fleet-speed-peaceful",
                                 "--fleet-speed-war",
                                 "--fleet-speed-holding",
                                 "--mission",
                                 "--deuterium-factor",
                                 "--class",
                                 "--trader",
                                 "--lifeform",
                                 "--hold",
                                 "--server-data",
                                 "--ini",
                                 "HH:MM:SS",
                                 "YYYY-MM-DD",
                                 "sc lc lf hf cr bs col rec esp bo de ds bc rip pf",
                                 "202-219",
                                 "Exit status"})
            QVERIFY2(run.out.contains(word), word);
        QCOMPARE(Cli({"calc", "--help"}).out, run.out);
    }
};

QTEST_GUILESS_MAIN(TestCliArguments)
#include "test_cli_arguments.moc"
