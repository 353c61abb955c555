// kestrovia-cli's missions by name: an expedition's flight and hold apart, a
// deployment's refund, and the old speed-class words read as before.

#include "flight/Mission.h"
#include "support/CliRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Runs the flight command and checks how a mission's name changes fuel, refund, holds and return,
// mostly through the JSON report. Fuel is held against the core's own calculation for the same
// fleet, while holds are compared with fixed numbers. This shared argument list ends in a bare
// --ships, so whatever a test appends must begin with the ship list. It also fixes the current
// rules, which is why the classic report test builds its own list.
const QStringList kFlight = {"flight",  "--speed",  "100",   "--rules",
                             "current", "--drives", "6,4,2", "--ships"};

// Output that does not parse gives an empty object, whose members then read as 0, false or empty
// text. Callers therefore check the exit status first.
QJsonObject JsonOf(const CliRun& run) {
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// Ten large cargos under the current rules, as the core flies them.
TFlightFleet TenLargeCargos() {
    TFleet fleet = FleetOf({{kLargeCargo, 10}});
    // These three levels must stay equal to the 6,4,2 given to --drives in kFlight, or the fuel
    // computed here belongs to another fleet.
    fleet.CombustionLevel = 6;
    fleet.ImpulseLevel = 4;
    fleet.HyperspaceLevel = 2;
    TUniverse u;
    u.rules = TRules::Current;
    return FlightFleet(fleet, {}, u);
}

} // namespace

class TestCliMissions : public QObject {
    Q_OBJECT

  private slots:
    void expeditionGivesTheFlightAndTheHoldApart() {
        const CliRun run =
            Cli(kFlight + QStringList{"lc=10", "--from", "1:1:1", "--to", "1:1:16", "--mission",
                                      "expedition", "--hold", "3", "--json"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QJsonObject o = JsonOf(run);
        const TFlightFleet fleet = TenLargeCargos();
        // Duration and distance are taken from the report, so the test pins the fuel for that
        // flight, not the flight time itself.
        const int T = o["duration"].toInt();
        const qint64 flight = MissionConsumption(fleet, o["distance"].toInt(), T, 1);
        QCOMPARE(o["mission"].toString(), QStringLiteral("expedition"));
        QCOMPARE(o["flight_deuterium"].toInteger(), flight);
        QCOMPARE(o["hold_deuterium"].toInteger(), 150); // 10 x 50 x 3 hours / 10
        QCOMPARE(o["deuterium"].toInteger(), flight + 150);
        // An expedition gets no refund, so the deuterium needed is the whole sum of flight and
        // hold.
        QCOMPARE(o["deuterium_needed"].toInteger(), flight + 150);
        QCOMPARE(o["refund"].toInteger(), 0);
        // Ten large cargos at 25000 each, with no hyperspace technology or class given.
        QCOMPARE(o["capacity"].toInteger(), 250000);
        QCOMPARE(o["deuterium_missing"].toInteger(), 0);
    }

    void deploymentShowsItsRefund() {
        const QStringList args = kFlight + QStringList{"lc=10", "--from",    "1:1:1", "--to",
                                                       "1:5:6", "--mission", "deploy"};
        const CliRun json = Cli(args + QStringList{"--json"});
        QVERIFY2(json.status == 0, qPrintable(json.err));
        const QJsonObject o = JsonOf(json);
        const qint64 flight = o["flight_deuterium"].toInteger();
        // Nothing is spent on holding here, so the total equals the flight's share.
        QCOMPARE(flight, o["deuterium"].toInteger());
        // Integer division rounds the refund down, and the amount needed is the remainder, not a
        // second half: a flight of 7 would give back 3 and need 4.
        QCOMPARE(o["refund"].toInteger(), flight / 2);
        QCOMPARE(o["deuterium_needed"].toInteger(), flight - flight / 2);
        // The default of true makes a missing member fail the check instead of passing as false.
        QCOMPARE(o["returns"].toBool(true), false);
        const CliRun text =
            Cli(args + QStringList{"--lang", KESTROVIA_SOURCE_DIR "/lang/English.lng"});
        QVERIFY2(text.status == 0, qPrintable(text.err));
        const QStringList lines = text.Lines();
        // The fuel sum is expected on the line before the last, with the same numbers as in the
        // JSON run, and the one-way notice closes the report.
        QCOMPARE(lines[lines.size() - 2],
                 "Deuterium: flight " + QString::number(flight) + " - refund on arrival " +
                     QString::number(flight / 2) + " = " + QString::number(flight - flight / 2));
        QCOMPARE(lines.back(), QStringLiteral("Deployment: one way, the fleet does not come back"));
    }

    // The holds under the current rules grow with hyperspace technology and
    // the class. A deployment's report names the holds.
    void holdsWithHyperspaceAndClass_data() {
        QTest::addColumn<QStringList>("args");
        // The rows below cast their numbers to qint64 because Qt Test requires the data to have
        // exactly the column's type.
        QTest::addColumn<qint64>("capacity");
        QTest::newRow("current, none") << QStringList{"lc=10"} << qint64(250000);
        // 250000 x 1.5 = 375000, so ten levels add 5 % each.
        QTest::newRow("hyperspace 10: +50 %")
            << QStringList{"lc=10", "--hyperspace-tech", "10"} << qint64(375000);
        // The bonuses are added, not multiplied: 50 % + 25 % gives 250000 x 1.75 = 437500, where
        // 1.5 x 1.25 would give 468750.
        QTest::newRow("collector, hyperspace 10: +75 %")
            << QStringList{"lc=10", "--hyperspace-tech", "10", "--class", "collector"}
            << qint64(437500);
        // Two recyclers hold 2 x 20000 x 1.2 = 48000 and the pathfinder 10000 x 1.2 = 12000. The
        // large cargo keeps its 25000, so the bonus goes by ship type and not to the whole fleet.
        QTest::newRow("general: recyclers and pathfinders +20 %")
            << QStringList{"rec=2,pf=1,lc=1", "--class", "general"}
            << qint64(48000 + 12000 + 25000);
    }
    void holdsWithHyperspaceAndClass() {
        QFETCH(QStringList, args);
        QFETCH(qint64, capacity);
        const CliRun run =
            Cli(kFlight + args +
                QStringList{"--from", "1:1:1", "--to", "1:5:6", "--mission", "deploy", "--json"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QJsonObject o = JsonOf(run);
        QCOMPARE(o["capacity"].toInteger(), capacity);
        // The holds are also large enough for the fuel of this flight.
        QCOMPARE(o["deuterium_missing"].toInteger(), 0);
    }

    // The level changes no classic report: no universe line, the same bytes.
    void hyperspaceLevelLeavesTheClassicReport() {
        // Not built on kFlight, whose --rules current would take the report out of the classic
        // form.
        const QStringList args = {"flight", "--speed", "100",   "--drives", "6,4,2", "--ships",
                                  "lc=10",  "--from",  "1:1:1", "--to",     "1:5:6"};
        const CliRun plain = Cli(args);
        QVERIFY2(plain.status == 0, qPrintable(plain.err));
        // The option is accepted here, yet it may not alter a single byte.
        const CliRun level = Cli(args + QStringList{"--hyperspace-tech", "12"});
        QVERIFY2(level.status == 0, qPrintable(level.err));
        QCOMPARE(level.out, plain.out);
    }

    void hyperspaceLevelOutOfRangeIsRefused() {
        const CliRun run = Cli(kFlight + QStringList{"lc=1", "--from", "1:1:1", "--to", "1:5:6",
                                                     "--hyperspace-tech", "100"});
        QVERIFY(run.status != 0);
        // The message may name either the option or the setting behind it; the test asks only that
        // the user can tell which value was refused.
        QVERIFY2(run.err.contains("--hyperspace-tech") || run.err.contains("HyperspaceTechnology"),
                 qPrintable(run.err));
    }

    // The old words fly as the missions that kept their places, with the same
    // answers.
    void speedClassWordsAreAliases_data() {
        // Each row pairs an old word with the mission name that must give the same answer.
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("name");
        QTest::newRow("peaceful") << "peaceful"
                                  << "transport";
        QTest::newRow("war") << "war"
                             << "attack";
        QTest::newRow("holding") << "holding"
                                 << "alliance-defence";
    }
    void speedClassWordsAreAliases() {
        QFETCH(QString, alias);
        QFETCH(QString, name);
        // War and holding fleets get different speeds, 3 and 2, so a word taken for the wrong one
        // of these classes would change the report. --mission comes last because each run appends
        // its value.
        const QStringList args = kFlight + QStringList{"lc=10",    "--from",
                                                       "1:1:1",    "--to",
                                                       "2:5:6",    "--fleet-speed-war",
                                                       "3",        "--fleet-speed-holding",
                                                       "2",        "--json",
                                                       "--mission"};
        const CliRun old = Cli(args + QStringList{alias});
        const CliRun named = Cli(args + QStringList{name});
        QVERIFY2(old.status == 0, qPrintable(old.err));
        // The JSON carries the mission's name as well, so an old word must be reported under the
        // new name, peaceful as transport for instance.
        QCOMPARE(old.out, named.out);
    }
};

// Supplies a main function with a core application only, so the tests need no display. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCliMissions)
#include "test_cli_missions.moc"
