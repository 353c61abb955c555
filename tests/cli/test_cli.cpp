// kestrovia-cli as a script meets it: the built executable, run with
// arguments. Its lines and JSON numbers are checked against the planners
// and formulas run here with the same inputs.

#include "cli/CommandLine.h"
#include "cli/IsoTime.h"
#include "flight/Errors.h"
#include "flight/FormuleOgame.h"
#include "localisation/LanguagePass.h"
#include "planners/Planners.h"
#include "report/Report.h"
#include "support/CoreDoubles.h"
#include "support/NullLanguageTarget.h"

#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// The present moment for both sides of a comparison: the program gets it as --now and the planners
// get it through FixedClock. kNowText must name the same moment, or the two reports would drift
// apart.
const TMoment kNow = NoonOfTestDay(); // 2026-12-15 12:00:00
const QString kNowText = QStringLiteral("2026-12-15T12:00:00");

// Adds whole seconds to kNow and writes the result as the options expect it. 7200 gives
// 2026-12-15T14:00:00, and a negative value gives a moment before noon, as -3600 gives 11:00:00.
QString IsoAfterNow(std::int64_t seconds) {
    return QString::fromStdString(IsoMomentText(SecondsToMoment(MomentToSeconds(kNow) + seconds)));
}

// What one run of the executable left behind. The status stays -1 when the process did not end
// normally, which none of the expected statuses 0, 1 and 2 can match.
struct CliRun {
    int status = -1;
    QString out, err;
    QStringList Lines() const {
        // Splitting after the final line break leaves one empty entry, which is dropped. Only one
        // is removed, so a blank line at the end of a report would still show up in a comparison.
        QStringList lines = out.split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Text that is not JSON gives an empty object, so a test then fails on its values or its size
    // instead of on the parsing.
    QJsonObject Json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Starts the built program with the inherited environment, except for TZ. The default of UTC keeps
// the results independent of the time zone of the machine that runs the tests; only the time zone
// test passes another one.
CliRun Cli(const QStringList& args, const QString& tz = QStringLiteral("UTC")) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TZ", tz);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTROVIA_CLI), args);
    // A program that cannot start, crashes or runs longer than a minute gives the default CliRun
    // with status -1, so the caller's status check fails.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The same run inside this process, as the window does it.
struct Planned {
    // The inputs and the recorded output of one planner run, which supplies the expected values
    // for the executable. The defaults match a command without universe options or --lang: default
    // universe, no new ships, built-in texts. Nothing here empties the records, so each test makes
    // a new object for each run it compares.
    TFleet fleet;
    TNewShips newShips;
    TUniverse universe;
    TLingua texts = BuiltInTexts();
    FixedClock clock{kNow};
    TIsoMomentTexts moments;
    RecordingPane pane;
    std::vector<TResultRecord> records;

    explicit Planned(const TFleet& f) : fleet(f) {}

    // Builds the planners' context from the members. The last callback captures this and appends
    // to records, so the object has to stay in place while a planner runs. The callback that takes
    // a string does nothing, so messages handed to it leave no trace in the comparison.
    TPlannerContext Context() {
        return {fleet,    texts,    clock,
                moments,  pane,     [](const std::string&) {},
                universe, newShips, [this](const TResultRecord& r) { records.push_back(r); }};
    }
    void FleetSave(const TFleetSaveInput& input) { RunFleetSaveSearch(input, Context()); }
    void Calculator(const TCalculatorInput& input) { RunFlightTimeCalculator(input, Context()); }
    QStringList Lines() const {
        QStringList lines;
        for (const RecordedLine& line : pane.lines)
            lines << QString::fromStdString(line.text);
        return lines;
    }
};

// The built-in (Italian) texts of the report lines that still stand in
// `lines` although the language has a text of its own for them, and none of
// the language's texts holds them.
QStringList BuiltInTextsLeft(const QStringList& lines, const TLingua& language) {
    // Pairs each built-in text with the language's text at the same index, then looks for built-in
    // texts that still occur in the lines. The result follows table order: ship names, planner
    // texts, report texts, universe texts. Callers compare it as a list, so that order counts.
    const TLingua builtIn = BuiltInTexts();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 12; ++i)
        pairs.emplace_back(builtIn.ShipNames[i], language.ShipNames[i]);
    for (int i = 0; i < ptCount; ++i)
        pairs.emplace_back(builtIn.PlannerTexts[i], language.PlannerTexts[i]);
    for (int i = 0; i < rtCount; ++i)
        pairs.emplace_back(builtIn.ReportTexts[i], language.ReportTexts[i]);
    for (int i = 0; i < utCount; ++i)
        pairs.emplace_back(builtIn.UniverseTexts[i], language.UniverseTexts[i]);
    QStringList left;
    for (const auto& [italian, own] : pairs) {
        const QString fragment = QString::fromStdString(italian);
        // Equal texts cannot show which table they came from, and a blank fragment would be found
        // in almost any line, so neither can prove that a built-in text was left behind.
        if (italian == own || fragment.trimmed().isEmpty())
            continue;
        // A built-in text that is also part of one of the language's own texts, even one at
        // another index, may stand in a line quite rightly. Such fragments are passed over, or
        // correct translations would be reported.
        const bool ownHoldsIt = std::any_of(pairs.cbegin(), pairs.cend(), [&](const auto& pair) {
            return QString::fromStdString(pair.second).contains(fragment);
        });
        if (ownHoldsIt)
            continue;
        for (const QString& line : lines)
            if (line.contains(fragment)) {
                // One line is enough: the break keeps a fragment from being listed once for each
                // line that holds it.
                left << fragment;
                break;
            }
    }
    return left;
}

QString Iso(TMoment m) {
    return QString::fromStdString(IsoMomentText(m));
}
QString Target(const TTarget& t) {
    return QString::fromStdString(TargetText(t));
}

// Compares presence as well as text, so a side that the planner leaves out must have no key in the
// JSON at all, not an empty string. A failed QCOMPARE leaves only this helper; the test is marked
// as failed, but the caller goes on.
void CompareTargets(const QJsonObject& line, const std::optional<TTarget>& upper,
                    const std::optional<TTarget>& lower) {
    QCOMPARE(line.contains("upper"), upper.has_value());
    QCOMPARE(line.contains("lower"), lower.has_value());
    if (upper)
        QCOMPARE(line["upper"].toString(), Target(*upper));
    if (lower)
        QCOMPARE(line["lower"].toString(), Target(*lower));
}

// The JSON object holds every record's numbers, in order.
void CompareJson(const QJsonObject& json, const std::vector<TResultRecord>& records) {
    // Walks the planner's records and the JSON lines side by side. The index i moves only for
    // records that belong in "lines"; the recall record is looked up in its own object, so its
    // place among the records does not matter.
    const QJsonArray lines = json["lines"].toArray();
    int i = 0;
    bool recall = false;
    for (const TResultRecord& r : records) {
        if (r.kind == TResultKind::Recall) {
            recall = true;
            const QJsonObject o = json["recall"].toObject();
            QCOMPARE(o["found"].toBool(), r.found);
            QCOMPARE(o["recall"].toString(), Iso(*r.recall));
            QCOMPARE(o["return"].toString(), Iso(*r.returnMoment));
            // When no flight is still on its way out, only the two moments of the recall are
            // compared; targets, speed, duration and deuterium are looked at only for a flight
            // that was found.
            if (r.found) {
                CompareTargets(o, r.upper, r.lower);
                QCOMPARE(o["speed"].toInt(), r.percentage);
                QCOMPARE(o["duration"].toInt(), r.duration);
                QCOMPARE(o["deuterium"].toInt(), r.deuterium);
            }
            continue;
        }
        // Must come before the array is indexed, so that too few lines fail the test instead of
        // reading past the end of the array.
        QVERIFY(i < lines.size());
        const QJsonObject o = lines[i++].toObject();
        if (r.kind == TResultKind::FleetSave) {
            CompareTargets(o, r.upper, r.lower);
            // Any record colour other than clGreen is expected as "maroon", so a third colour for
            // fleet-save lines would need a change here as well.
            QCOMPARE(o["color"].toString(),
                     r.color == clGreen ? QStringLiteral("green") : QStringLiteral("maroon"));
        } else {
            // Records that are neither recall nor fleet save come from the calculator and name a
            // single target, which must be set because it is dereferenced here.
            QCOMPARE(o["target"].toString(), Target(*r.target));
        }
        QCOMPARE(o["speed"].toInt(), r.percentage);
        QCOMPARE(o["depart"].toString(), Iso(r.departure));
        // A line has the keys "return" and "arrive" just when its record has the moment. The keys
        // are compared first and the values only where the moment exists, so an invented key fails
        // too.
        QCOMPARE(o.contains("return"), r.returnMoment.has_value());
        QCOMPARE(o.contains("arrive"), r.arrival.has_value());
        if (r.returnMoment)
            QCOMPARE(o["return"].toString(), Iso(*r.returnMoment));
        if (r.arrival)
            QCOMPARE(o["arrive"].toString(), Iso(*r.arrival));
        QCOMPARE(o["duration"].toInt(), r.duration);
        QCOMPARE(o["deuterium"].toInt(), r.deuterium);
    }
    // After the loop i is the number of records other than the recall. Comparing it with the array
    // finds surplus lines, and comparing it with "count" shows that the recall is not counted: the
    // fleet-save example has 22 records and a count of 21.
    QCOMPARE(lines.size(), i);
    QCOMPARE(json["count"].toInt(), i);
    QCOMPARE(json.contains("recall"), recall);
}

// Gives a fleet its drive levels: c, i and h in the order of the --drives option, so "6,5,4" on
// the command line corresponds to WithLevels(fleet, 6, 5, 4).
TFleet WithLevels(TFleet fleet, int c, int i, int h) {
    fleet.CombustionLevel = c;
    fleet.ImpulseLevel = i;
    fleet.HyperspaceLevel = h;
    // The speed was worked out for the levels the fleet had before. It is cleared, and the count
    // of each kind present is then stored again, so that the speed is built up from the new
    // levels. The levels must therefore be set before the loop.
    fleet.FleetSpeed = 0;
    // Ship kinds count from 1 up to and including kShipKinds, while the tables of names and
    // lifeform bonuses in this test are indexed from 0.
    for (int kind = 1; kind <= kShipKinds; ++kind)
        if (Ship(fleet, kind).Count != 0)
            SetShipCount(fleet, kind, Ship(fleet, kind).Count);
    return fleet;
}

// One universe option: its arguments and what it stands for.
struct UniverseCase {
    // The defaults describe the command without any universe option: default universe, peaceful
    // mission, no hold time. Each row's apply changes only what its option stands for, so an
    // option that altered something else would make the reports differ.
    TUniverse universe;
    TMission mission = TMission::Peaceful;
    std::int32_t hold = 0;
};
// Joins the arguments given to the program with the same change made directly to a UniverseCase.
// Each row has its own route, because an option such as a donut one only matters for coordinates
// near the edge.
struct UniverseRow {
    const char* name;
    QStringList args;
    const char* from;
    const char* to;
    std::function<void(UniverseCase&)> apply;
};

// Version 11.2.0 is not below 7 and so selects the current rules; speedFleet sets the peaceful,
// war and holding speeds together; the unknown element must be ignored. The "server data" rows
// below spell out the same values, so both have to change together.
const char* const kServerData = R"(<?xml version="1.0"?>
<serverData><version>11.2.0</version><speedFleet>2</speedFleet><donutSystem>1</donutSystem>
<unknown>x</unknown></serverData>)";
// Beside the universe settings this names English as the language. The "ini" rows still expect a
// report in the built-in texts, so --ini must take over the universe and leave the language alone.
const char* const kIni = "[Configurazione]\nlingua=English\n[Universe]\nFleetSpeedPeaceful=3\n"
                         "DeuteriumFactor=0.8\n";

// The table is built once and kept, because the data function passes only a row number through the
// Qt Test table and the test reads the row again by that number.
const std::vector<UniverseRow>& UniverseRows() {
    static const std::vector<UniverseRow> rows = {
        {"rules current",
         {"--rules", "current"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.rules = TRules::Current; }},
        {"galaxies with donut",
         {"--galaxies", "5", "--donut-galaxies"},
         "1:100:8",
         "5:1:1",
         [](UniverseCase& c) {
             // With five galaxies in a ring, 1 and 5 are neighbours: four steps apart in a
             // straight line, one step across the edge. The route 1:100:8 to 5:1:1 therefore
             // depends on both options.
             c.universe.galaxies = 5;
             c.universe.donutGalaxies = true;
         }},
        {"systems with donut",
         {"--systems", "200", "--donut-systems"},
         "1:1:1",
         "1:190:1",
         [](UniverseCase& c) {
             // From system 1 to system 190 it is 189 steps straight on but only 11 across the edge
             // of a ring of 200, so both the size and the wrapping decide the distance.
             c.universe.systems = 200;
             c.universe.donutSystems = true;
         }},
        {"donut galaxies",
         {"--donut-galaxies"},
         "1:1:1",
         "9:1:1",
         [](UniverseCase& c) { c.universe.donutGalaxies = true; }},
        {"donut systems",
         {"--donut-systems"},
         "1:1:1",
         "1:499:1",
         [](UniverseCase& c) { c.universe.donutSystems = true; }},
        {"fleet speed peaceful",
         {"--fleet-speed-peaceful", "2.5"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.fleetSpeedPeaceful = 2.5; }},
        {"fleet speed war",
         {"--fleet-speed-war", "3", "--mission", "war"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) {
             // The war speed goes together with the war mission here. Further down, one row gives
             // the speed alone and another the mission alone, and those have to change the report
             // as well.
             c.universe.fleetSpeedWar = 3;
             c.mission = TMission::War;
         }},
        {"fleet speed holding",
         {"--fleet-speed-holding", "4", "--mission", "holding"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) {
             // As with the war row, speed 4 applies to the flight only because the mission is set
             // to Holding too.
             c.universe.fleetSpeedHolding = 4;
             c.mission = TMission::Holding;
         }},
        {"war speed in peace",
         {"--fleet-speed-war", "3"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.fleetSpeedWar = 3; }},
        {"mission",
         {"--mission", "war"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.mission = TMission::War; }},
        {"deuterium factor",
         {"--deuterium-factor", "0.5"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.deuteriumFactor = 0.5; }},
        {"collector",
         {"--class", "collector"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.playerClass = TPlayerClass::Collector; }},
        {"general",
         {"--class", "general"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.playerClass = TPlayerClass::General; }},
        {"discoverer",
         {"--class", "discoverer"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.playerClass = TPlayerClass::Discoverer; }},
        {"trader",
         {"--trader"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) { c.universe.trader = true; }},
        {"lifeform",
         {"--lifeform", "rec=10/-20,202=0/5"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) {
             // The bonuses are indexed from 0 by ship kind. The recycler "rec" is kind 8 and lands
             // at index 7; game id 202 is the small cargo ship, kind 1, at index 0. The row thus
             // uses a short name and an id in one option, and the pair around the slash keeps its
             // order and sign.
             c.universe.lifeform[7] = {10, -20};
             c.universe.lifeform[0] = {0, 5};
         }},
        {"hold",
         {"--hold", "3", "--rules", "current"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) {
             // The row also passes --rules current, so the rules have to be set here beside the
             // three hours of holding.
             c.hold = 3;
             c.universe.rules = TRules::Current;
         }},
        {"server data",
         {"--server-data", "%DIR%/serverData.xml"},
         "1:1:1",
         "1:499:1",
         [](UniverseCase& c) {
             c.universe.rules = TRules::Current;
             // The single speedFleet value 2 of kServerData fills all three speeds, because the
             // document has none of the three separate elements.
             c.universe.fleetSpeedPeaceful = c.universe.fleetSpeedWar =
                 c.universe.fleetSpeedHolding = 2;
             c.universe.donutSystems = true;
         }},
        {"ini",
         {"--ini", "%DIR%/kestrovia.ini"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) {
             // These are the two values of the [Universe] section in kIni; everything else keeps
             // its default.
             c.universe.fleetSpeedPeaceful = 3;
             c.universe.deuteriumFactor = 0.8;
         }},
        {"option after ini and server data",
         {"--fleet-speed-peaceful", "1.5", "--ini", "%DIR%/kestrovia.ini", "--server-data",
          "%DIR%/serverData.xml"},
         "1:100:8",
         "3:200:4",
         [](UniverseCase& c) {
             c.universe.rules = TRules::Current;
             // Three sources meet in this row. The peaceful speed is 1.5 from the option, although
             // the ini says 3 and the server data 2, and although the option stands first on the
             // command line: an option wins whatever its position.
             c.universe.fleetSpeedPeaceful = 1.5;
             // The war and holding speeds come from the server data, which the ini does not name.
             c.universe.fleetSpeedWar = c.universe.fleetSpeedHolding = 2;
             c.universe.donutSystems = true;
             // Only the ini gives a deuterium factor, so its 0.8 must outlast the server data that
             // is applied with it.
             c.universe.deuteriumFactor = 0.8;
         }},
    };
    return rows;
}

// This text and UniverseFleet below describe the same fleet and must be changed together: sc is
// kind 1, lc 2, hf 4, rec 8 and bo 10. The levels 6, 5, 4 also stand in the --drives option of
// universeOptions.
const char* const kUniverseShips = "sc=3,lc=2,hf=4,rec=1,bo=1";
TFleet UniverseFleet() {
    return WithLevels(FleetOf({{1, 3}, {2, 2}, {4, 4}, {8, 1}, {10, 1}}), 6, 5, 4);
}

} // namespace

// Qt Test runs each private slot as a test, once for each row that the slot with the same name and
// the ending _data adds. The slots share only m_dir, a temporary folder that is removed with the
// object; files put there by one test stay until then, so each test uses its own file names.
class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Data tables write %DIR% because the folder's path is only known at run time. The list is
    // taken by value, so the caller's arguments keep the placeholder.
    QStringList WithDir(QStringList args) const {
        for (QString& a : args)
            a.replace("%DIR%", m_dir.path());
        return args;
    }

  private slots:
    // Qt Test calls this once before the other slots, so both files are in place for every row
    // that names them. A failure here keeps the remaining tests from running.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QFile server(m_dir.filePath("serverData.xml"));
        QVERIFY(server.open(QIODevice::WriteOnly));
        server.write(kServerData);
        // Closing writes out what is buffered. The ini file is closed the same way when its QFile
        // goes out of scope at the end.
        server.close();
        QFile ini(m_dir.filePath("kestrovia.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(kIni);
    }

    // The worked examples of the flight formulas.
    void flight_data() {
        // The ships column takes short names as well as game ids (202, 210), and the test resolves
        // both. A value of -1 in duration or deuterium means that the example gives no number, and
        // only the comparison with the formulas remains.
        QTest::addColumn<QString>("ships");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("duration"); // -1: not given by the example
        QTest::addColumn<int>("deuterium");
        QTest::newRow("small cargo, next system, 100 %") << "sc=1"
                                                         << "1:1:1"
                                                         << "1:2:1" << 100 << -1 << 4;
        QTest::newRow("small cargo, next system, 50 %") << "sc=1"
                                                        << "1:1:1"
                                                        << "1:2:1" << 50 << -1 << 3;
        QTest::newRow("small cargo, next system, 10 %") << "sc=1"
                                                        << "1:1:1"
                                                        << "1:2:1" << 10 << -1 << 2;
        QTest::newRow("cargo mix, next position") << "sc=5,lc=1"
                                                  << "1:1:1"
                                                  << "1:1:2" << 100 << -1 << 11;
        QTest::newRow("probe, next position") << "esp=1"
                                              << "1:1:1"
                                              << "1:1:2" << 100 << 45 << 1;
        QTest::newRow("probe, same position") << "210=1"
                                              << "3:100:8"
                                              << "3:100:8" << 100 << 12 << -1;
        // Together with the 50 % row below this shows a fixed part of ten seconds: 360 is 10 +
        // 350, and 710 is 10 + 700, so only the part above ten seconds doubles at half speed.
        QTest::newRow("small cargo, same position, 100 %") << "sc=1"
                                                           << "1:1:1"
                                                           << "1:1:1" << 100 << 360 << -1;
        QTest::newRow("small cargo, same position, 50 %") << "202=1"
                                                          << "1:1:1"
                                                          << "1:1:1" << 50 << 710 << -1;
        QTest::newRow("galaxies apart") << "hf=2,bs=1"
                                        << "1:100:8"
                                        << "2:400:15" << 70 << -1 << -1;
    }
    void flight() {
        QFETCH(QString, ships);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, percent);
        QFETCH(int, duration);
        QFETCH(int, deuterium);
        const QStringList args = {
            "flight",  "--from", from,       "--to", to, "--speed", QString::number(percent),
            "--ships", ships,    "--drives", "0,0,0"};
        const CliRun json = Cli(args + QStringList{"--json"});
        QCOMPARE(json.status, 0);
        QVERIFY(json.err.isEmpty());

        // The same flight by the formulas.
        TFleet fleet = FleetOf({});
        // Rebuilds the fleet from the option's text. A short name gives its kind; when the result
        // is 0 the text is taken as a game id, so "sc" and "202" both end as kind 1.
        for (const QString& pair : ships.split(',')) {
            const QStringList kv = pair.split('=');
            int kind = ShipKindOfShortName(kv[0].toStdString());
            kind = kind ? kind : ShipKindOfGameId(kv[0].toInt());
            SetShipCount(fleet, kind, kv[1].toInt());
        }
        const QStringList f = from.split(':'), t = to.split(':');
        const int d = FlightDistance(f[0].toInt(), f[1].toInt(), f[2].toInt(), t[0].toInt(),
                                     t[1].toInt(), t[2].toInt());
        // The classic formulas count speed in steps of 10 %, so 70 % is 7. The universe formulas
        // used further down count in steps of 5 % instead.
        const int s = percent / 10;
        const int T = FlightDuration(fleet.FleetSpeed, s, d);
        const int c = FlightConsumption(fleet, s, f[0].toInt(), f[1].toInt(), f[2].toInt(),
                                        t[0].toInt(), t[1].toInt(), t[2].toInt());
        const QJsonObject o = json.Json();
        // Exactly distance, fleet_speed, duration and deuterium: a key added to the program's
        // output has to be added to this test too.
        QCOMPARE(o.size(), 4);
        QCOMPARE(o["distance"].toInt(), d);
        QCOMPARE(o["fleet_speed"].toInt(), fleet.FleetSpeed);
        QCOMPARE(o["duration"].toInt(), T);
        QCOMPARE(o["deuterium"].toInt(), c);
        if (duration >= 0)
            QCOMPARE(T, duration);
        if (deuterium >= 0)
            QCOMPARE(c, deuterium);

        // The lines: the calculator's fleet, fleet speed and distance lines,
        // then the result line without a moment.
        Planned planned{fleet};
        // No mode is set, so the calculator runs in its default one. That does not matter here,
        // since its result lines are cut off below.
        TCalculatorInput input;
        input.galaxy = f[0].toStdString();
        input.system = f[1].toStdString();
        input.planet = f[2].toStdString();
        input.targetGalaxy = t[0].toStdString();
        input.targetSystem = t[1].toStdString();
        input.targetPlanet = t[2].toStdString();
        planned.Calculator(input);
        // The first line states when the report was made. The flight command takes no moment and
        // prints no such line, so it is left out.
        QStringList expected = planned.Lines().mid(1);
        // Takes off the calculator's result lines from the end until the distance line is last.
        // This relies on the report holding a line that begins with the built-in "Distanza: ".
        while (!expected.back().startsWith("Distanza: "))
            expected.removeLast();
        // The flight command's only result line is put together by hand, since the calculator's
        // own lines carry a departure or arrival moment that this command does not have.
        expected << QString::fromStdString(" %Velocità: " + std::to_string(percent) +
                                           "  Durata viaggio: " + FormatDuration(T, planned.texts) +
                                           " Consumo deuterio: " + std::to_string(c));
        const CliRun text = Cli(args);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), expected);
    }

    // The worked example of the fleet-save search.
    void fleetSave() {
        const QStringList args = {
            "fleetsave", "--home",          "1:100:8",     "--ships", "hf=1",  "--drives", "0,0,0",
            "--return",  IsoAfterNow(7200), "--tolerance", "30",      "--now", kNowText};
        // Kind 4 is the "hf" of the arguments. The drives 0,0,0 need no WithLevels here, as the
        // fleet is taken just as FleetOf makes it.
        Planned planned{FleetOf({{4, 1}})};
        TFleetSaveInput input;
        input.galaxy = "1";
        input.system = "100";
        input.planet = "8";
        // The same 14:00:00 as in --return. With a tolerance of 30 minutes the search accepts
        // returns around that time.
        input.wantedReturn = SecondsToMoment(MomentToSeconds(kNow) + 7200);
        input.toleranceMinutes = 30;
        planned.FleetSave(input);
        QCOMPARE(planned.records.size(), std::size_t(21 + 1)); // and the recall

        const CliRun text = Cli(args);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), planned.Lines());
        // 21 target lines and seven others. The first target line comes right after those seven,
        // at index 7.
        QCOMPARE(text.Lines().size(), 7 + 21);
        // The numbers can be followed by hand. The difference is 1, so home position 8 gives 9 and
        // 7. One way takes 1:13:16, or 4396 seconds; there and back is 8792 seconds, or 2:26:32,
        // and from noon that leads to 14:26:32, within 30 minutes of the wanted 14:00:00.
        QCOMPARE(text.Lines()[7],
                 QStringLiteral("--> [1:100:9]  o  [1:100:7]   %Velocità: 80  Ritorno alle "
                                "14:26:32 del 2026-12-15  Durata viaggio: 1:13:16 Consumo "
                                "deuterio: 8"));

        const CliRun json = Cli(args + QStringList{"--json"});
        QCOMPARE(json.status, 0);
        CompareJson(json.Json(), planned.records);
        // The recall record is stored apart and is not part of this count.
        QCOMPARE(json.Json()["count"].toInt(), 21);
    }

    // A delayed departure and a wanted return before it.
    void fleetSaveDelayedAndTooEarly_data() {
        // The first row departs at 11:00:00, an hour before the program's present, and leaves the
        // number of lines open with -1. The second departs at 14:00:01, one second after the
        // wanted return, and must end with three lines.
        QTest::addColumn<QString>("depart");
        QTest::addColumn<int>("lines");
        QTest::newRow("delayed") << IsoAfterNow(-3600) << -1;
        QTest::newRow("return before departure") << IsoAfterNow(7201) << 3;
    }
    void fleetSaveDelayedAndTooEarly() {
        QFETCH(QString, depart);
        QFETCH(int, lines);
        const CliRun text = Cli({"fleetsave", "--home", "2:50:3", "--ships", "lc=7,esp=3",
                                 "--drives", "3,2,1", "--return", IsoAfterNow(7200), "--depart",
                                 depart, "--tolerance", "45", "--now", kNowText});
        // lc=7 is kind 2 and esp=3 is kind 9; the levels repeat the --drives option 3,2,1.
        Planned planned{WithLevels(FleetOf({{2, 7}, {9, 3}}), 3, 2, 1)};
        TFleetSaveInput input;
        input.galaxy = "2";
        input.system = "50";
        input.planet = "3";
        // Item 1 selects the delayed departure and so makes the planner use the moment set on the
        // next line; the program gets the same choice from --depart.
        input.departureItem = 1;
        // Dereferenced without a check, because the text was written by IsoMomentText and the
        // parser has to accept that form.
        input.delayedDeparture = *ParseIsoMoment(depart.toStdString());
        input.wantedReturn = SecondsToMoment(MomentToSeconds(kNow) + 7200);
        input.toleranceMinutes = 45;
        planned.FleetSave(input);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), planned.Lines());
        if (lines >= 0)
            QCOMPARE(text.Lines().size(), lines);
    }

    // The worked example of the calculator: a fixed arrival an hour ahead.
    void calculator_data() {
        // One way leaves one result. At 80 % this trip already takes 4396 seconds, as the
        // fleet-save example shows, and only 3600 remain until the arrival, so 80 % and slower
        // cannot make it. With the round trip no speed is left at all, which is still a successful
        // run with a count of 0.
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<int>("count");
        QTest::newRow("one way") << false << 1;
        QTest::newRow("round trip") << true << 0;
    }
    void calculator() {
        QFETCH(bool, roundTrip);
        QFETCH(int, count);
        QStringList args = {
            "calc",  "--from",   "1:100:8", "--to",     "1:100:9",         "--ships",
            "hf=1",  "--drives", "0,0,0",   "--arrive", IsoAfterNow(3600), "--now",
            kNowText};
        if (roundTrip)
            args << "--round-trip";
        Planned planned{FleetOf({{4, 1}})};
        TCalculatorInput input;
        input.galaxy = input.targetGalaxy = "1";
        input.system = input.targetSystem = "100";
        input.planet = "8";
        input.targetPlanet = "9";
        // FixedArrival is what --arrive selects: the arrival is given and the planner works back
        // to the departure.
        input.mode = TCalculatorMode::FixedArrival;
        input.moment = SecondsToMoment(MomentToSeconds(kNow) + 3600);
        input.roundTrip = roundTrip;
        planned.Calculator(input);

        const CliRun text = Cli(args);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), planned.Lines());
        const CliRun json = Cli(args + QStringList{"--json"});
        QCOMPARE(json.status, 0);
        CompareJson(json.Json(), planned.records);
        QCOMPARE(json.Json()["count"].toInt(), count);
    }

    void calculatorDepartures_data() {
        // The mode travels through the table as an int and is cast back in the test, which spares
        // declaring the enum to Qt's type system.
        QTest::addColumn<QStringList>("mode");
        QTest::addColumn<int>("calcMode");
        QTest::newRow("now") << QStringList{"--now-depart"}
                             << int(TCalculatorMode::ImmediateDeparture);
        QTest::newRow("later") << QStringList{"--depart", "2026-12-16T08:15:30"}
                               << int(TCalculatorMode::DelayedDeparture);
    }
    void calculatorDepartures() {
        QFETCH(QStringList, mode);
        QFETCH(int, calcMode);
        const QStringList args = QStringList{"calc",   "--from",  "4:321:12",        "--to",
                                             "7:12:3", "--ships", "ds=1,col=2,de=3", "--drives",
                                             "10,9,8", "--now",   kNowText} +
                                 mode;
        // The kinds follow the order of the option: ds is 12, col is 7, de is 11.
        Planned planned{WithLevels(FleetOf({{12, 1}, {7, 2}, {11, 3}}), 10, 9, 8)};
        TCalculatorInput input;
        input.galaxy = "4";
        input.system = "321";
        input.planet = "12";
        input.targetGalaxy = "7";
        input.targetSystem = "12";
        input.targetPlanet = "3";
        input.mode = TCalculatorMode(calcMode);
        // Set in both rows, although the "now" row gives the program no such moment. The lines can
        // only agree there if an immediate departure leaves this value out of account.
        input.moment = *ParseIsoMoment("2026-12-16T08:15:30");
        planned.Calculator(input);
        const CliRun text = Cli(args);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), planned.Lines());
        const CliRun json = Cli(args + QStringList{"--json"});
        CompareJson(json.Json(), planned.records);
        // One result for each classic setting from 10 % to 100 %: with a given departure no speed
        // is ruled out.
        QCOMPARE(json.Json()["count"].toInt(), 10);
    }

    // Every universe option changes what it stands for, and only that.
    void universeOptions_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < UniverseRows().size(); ++i)
            QTest::newRow(UniverseRows()[i].name) << int(i);
    }
    void universeOptions() {
        QFETCH(int, row);
        const UniverseRow& r = UniverseRows()[std::size_t(row)];
        // The command without the option under test. The fleet, drives, departure and round trip
        // repeat what is set on the input below, so any difference must come from the option.
        const QStringList base = {"calc",
                                  "--from",
                                  r.from,
                                  "--to",
                                  r.to,
                                  "--ships",
                                  kUniverseShips,
                                  "--drives",
                                  "6,5,4",
                                  "--depart",
                                  "2026-12-15T18:00:00",
                                  "--round-trip",
                                  "--now",
                                  kNowText};
        // Starts from the defaults and makes the row's change, so the expected report has just
        // this one setting altered.
        UniverseCase c;
        r.apply(c);
        Planned planned{UniverseFleet()};
        planned.universe = c.universe;
        TCalculatorInput input;
        const QStringList f = QString(r.from).split(':'), t = QString(r.to).split(':');
        input.galaxy = f[0].toStdString();
        input.system = f[1].toStdString();
        input.planet = f[2].toStdString();
        input.targetGalaxy = t[0].toStdString();
        input.targetSystem = t[1].toStdString();
        input.targetPlanet = t[2].toStdString();
        input.mode = TCalculatorMode::DelayedDeparture;
        input.moment = *ParseIsoMoment("2026-12-15T18:00:00");
        input.roundTrip = true;
        input.mission = c.mission;
        input.holdHours = c.hold;
        planned.Calculator(input);

        const CliRun text = Cli(base + WithDir(r.args));
        QVERIFY2(text.status == 0, qPrintable(text.err));
        QCOMPARE(text.Lines(), planned.Lines());
        const CliRun json = Cli(base + WithDir(r.args) + QStringList{"--json"});
        // The text and the JSON come from separate runs; both are held against the same single
        // planner run.
        CompareJson(json.Json(), planned.records);

        // And the option did change the report.
        QVERIFY(text.out != Cli(base).out);
    }

    void flightInAUniverse() {
        // A General in a x4 war universe with 5 % steps, current rules, donut
        // galaxies: the new kinds fly, and 55 % is a speed setting.
        const QStringList args = {"flight",
                                  "--from",
                                  "1:10:10",
                                  "--to",
                                  "9:400:1",
                                  "--speed",
                                  "55",
                                  "--ships",
                                  "bc=3,rip=1,pf=2,rec=4",
                                  "--drives",
                                  "12,10,9",
                                  "--rules",
                                  "current",
                                  "--class",
                                  "general",
                                  "--donut-galaxies",
                                  "--fleet-speed-war",
                                  "4",
                                  "--mission",
                                  "war",
                                  "--hold",
                                  "2",
                                  "--json"};
        const CliRun json = Cli(args);
        QVERIFY2(json.status == 0, qPrintable(json.err));
        TUniverse u;
        u.rules = TRules::Current;
        u.playerClass = TPlayerClass::General;
        u.donutGalaxies = true;
        u.fleetSpeedWar = 4;
        TNewShips newShips;
        // bc=3, rip=1 and pf=2 belong to the new ships and are kept apart from TFleet; rec=4 is
        // the classic kind 8 and goes into the fleet below. FlightFleet joins the two and applies
        // the universe's bonuses.
        newShips.Count(kBattlecruiser) = 3;
        newShips.Count(kReaper) = 1;
        newShips.Count(kPathfinder) = 2;
        const TFlightFleet fleet =
            FlightFleet(WithLevels(FleetOf({{8, 4}}), 12, 10, 9), newShips, u);
        const int d = MissionDistance(u, 1, 10, 10, 9, 400, 1);
        // Galaxies 1 and 9 are eight apart in a straight line but neighbours in a ring of nine, so
        // the distance is that of a single galaxy step. The differing systems and positions do not
        // add to it.
        QCOMPARE(d, 20000);
        // 11 is 55 % in steps of 5 %, and 4 is the war speed, which counts because the mission is
        // war.
        const int T = MissionDuration(fleet.fleetSpeed, 11, d, 4);
        const QJsonObject o = json.Json();
        QCOMPARE(o["distance"].toInt(), d);
        QCOMPARE(o["fleet_speed"].toInt(), fleet.fleetSpeed);
        QCOMPARE(o["duration"].toInt(), T);
        // The fuel depends on the duration, so T has to be worked out first. The two hours of
        // holding are added on top of the flight's own consumption.
        QCOMPARE(o["deuterium"].toInt(),
                 MissionConsumption(fleet, d, T, 4) + HoldDeuterium(fleet, 2));
        // --json is the last argument; leaving it off gives the same flight as text.
        const CliRun text = Cli(args.mid(0, args.size() - 1));
        QCOMPARE(text.status, 0);
        // One universe line, one fleet heading, one line for each of the four ship kinds, then
        // fleet speed, distance and result.
        QVERIFY(text.Lines().size() == 1 + 1 + 4 + 3);
        QVERIFY(text.Lines().first().startsWith("Universo: "));
        QVERIFY(text.Lines().back().startsWith(" %Velocità: 55  Durata viaggio: "));
    }

    // Position 16, the expedition slot, is the target of a holding mission
    // with a hold time under the current rules.
    void expeditions() {
        // The last six entries are the hold time, the ships and the drives, in that order. The
        // refused run at the end cuts out the hold time by counting from the end, so a change to
        // this list has to be carried over there.
        const QStringList universe = {"--rules", "current", "--mission", "holding",  "--hold",
                                      "10",      "--ships", "hf=1",      "--drives", "0,0,0"};
        const QStringList flight =
            QStringList{"flight", "--from", "1:106:10", "--to", "1:106:16", "--speed", "100"} +
            universe;
        TUniverse u;
        u.rules = TRules::Current;
        const TFlightFleet fleet = FlightFleet(FleetOf({{4, 1}}), {}, u);
        // Position 10 to 16 in one system is six positions, 1000 + 5 * 6 = 1030. 20 is 100 % in
        // steps of 5 %, and 1 is the default speed for holding missions.
        const int T = MissionDuration(fleet.fleetSpeed, 20, 1030, 1);
        const CliRun json = Cli(flight + QStringList{"--json"});
        QVERIFY2(json.status == 0, qPrintable(json.err));
        QCOMPARE(json.Json()["distance"].toInt(), 1030);
        QCOMPARE(json.Json()["duration"].toInt(), T);
        // Ten hours of holding are charged in addition to the flight.
        QCOMPARE(json.Json()["deuterium"].toInt(),
                 MissionConsumption(fleet, 1030, T, 1) + HoldDeuterium(fleet, 10));
        const CliRun text = Cli(flight);
        QCOMPARE(text.status, 0);
        QVERIFY(text.Lines().contains("Distanza: 1030"));

        // The calculator, as the window runs it.
        const CliRun calc = Cli(QStringList{"calc", "--from", "1:106:10", "--to", "1:106:16",
                                            "--round-trip", "--now-depart", "--now", kNowText} +
                                universe);
        QVERIFY2(calc.status == 0, qPrintable(calc.err));
        Planned planned{FleetOf({{4, 1}})};
        planned.universe = u;
        // The input sets no mode, and its report is compared with one made with --now-depart, so
        // the default mode has to be the immediate departure.
        TCalculatorInput input;
        input.galaxy = input.targetGalaxy = "1";
        input.system = input.targetSystem = "106";
        input.planet = "10";
        input.targetPlanet = "16";
        input.roundTrip = true;
        input.mission = TMission::Holding;
        input.holdHours = 10;
        planned.Calculator(input);
        QCOMPARE(calc.Lines(), planned.Lines());

        // The fleet-save search names the slot.
        const CliRun search = Cli(QStringList{"fleetsave", "--home", "1:106:10", "--return",
                                              IsoAfterNow(2 * T + 36000), "--tolerance", "1",
                                              "--now", kNowText, "--json"} +
                                  universe);
        QVERIFY2(search.status == 0, qPrintable(search.err));
        bool named = false;
        // From position 10 the slot lies at difference 6, on the upper side (10 + 6 = 16), so only
        // "upper" needs to be looked at.
        for (const QJsonValue line : search.Json()["lines"].toArray())
            named = named || line.toObject()["upper"].toString() == "1:106:16";
        QVERIFY(named);

        // Without a hold time position 16 stays outside the universe.
        const CliRun refused =
            Cli(flight.mid(0, flight.size() - 6) + flight.mid(flight.size() - 4));
        // Status 1 and not 2: the option itself is well formed, and the position is refused only
        // when it is held against the universe and the mission.
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err, QString("Position 16 is outside the universe (1 to 15)\n"));
    }

    // Times with a zone are turned into the local wall clock.
    void timeZones_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("tz");
        QTest::addColumn<QString>("local");
        // A POSIX rule, so the test does not depend on the machine's time zone database. The sign
        // is reversed there: CET-1 is one hour ahead of UTC. Summer time runs from the last Sunday
        // in March to the last Sunday in October.
        const QString rome = QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3");
        QTest::newRow("local") << "2026-12-15T12:00:00" << rome << "2026-12-15T12:00:00";
        QTest::newRow("Z") << "2026-12-15T11:00:00Z" << rome << "2026-12-15T12:00:00";
        // 06:00 at five hours behind UTC is 11:00 UTC, which is 12:00 in the winter zone. The next
        // row gets there from the other side: 13:30 less 2:30 is 11:00 UTC.
        QTest::newRow("offset") << "2026-12-15T06:00:00-05:00" << rome << "2026-12-15T12:00:00";
        QTest::newRow("offset without colon")
            << "2026-12-15T13:30:00+0230" << rome << "2026-12-15T12:00:00";
        // In July the zone is two hours ahead, so 10:00 UTC becomes 12:00; the offset has to be
        // taken for the date given and not for the date of the run.
        QTest::newRow("summer") << "2026-07-01T10:00:00Z" << rome << "2026-07-01T12:00:00";
        QTest::newRow("UTC") << "2026-12-15T12:00:00+00:00"
                             << "UTC"
                             << "2026-12-15T12:00:00";
        // A blank may stand in place of the T, and the half second is rounded up to the full
        // minute instead of being cut off.
        QTest::newRow("blank and fraction") << "2026-12-15 11:59:59.5"
                                            << "UTC"
                                            << "2026-12-15T12:00:00";
        QTest::newRow("no seconds") << "2026-12-15T12:00" << rome << "2026-12-15T12:00:00";
    }
    void timeZones() {
        QFETCH(QString, now);
        QFETCH(QString, tz);
        QFETCH(QString, local);
        const CliRun json = Cli({"calc", "--from", "1:1:1", "--to", "1:1:2", "--ships", "sc=1",
                                 "--drives", "0,0,0", "--now-depart", "--now", now, "--json"},
                                tz);
        QVERIFY2(json.status == 0, qPrintable(json.err));
        // With an immediate departure the first line leaves at the program's present, so "depart"
        // shows how --now was understood.
        QCOMPARE(json.Json()["lines"].toArray()[0].toObject()["depart"].toString(), local);
    }

    void languageFile() {
        const QString lang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang/English.lng");
        const QStringList args = {"calc",    "--from", "1:100:8",  "--to",  "1:100:9",
                                  "--ships", "hf=1",   "--drives", "0,0,0", "--now-depart",
                                  "--now",   kNowText, "--lang",   lang};
        Planned planned{FleetOf({{4, 1}})};
        TNullLanguageTarget windows;
        // Loads the same file into the expected texts. A folder and a language name are given
        // here, while the option takes the full path.
        LoadLanguage(KESTROVIA_SOURCE_DIR "/lang", "English", planned.texts, windows);
        TCalculatorInput input;
        input.galaxy = input.targetGalaxy = "1";
        input.system = input.targetSystem = "100";
        input.planet = "8";
        input.targetPlanet = "9";
        planned.Calculator(input);
        const CliRun text = Cli(args);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), planned.Lines());
        // The last two arguments are --lang and its path. Without them the report has to differ,
        // or the comparison above would also pass if the file were ignored.
        QVERIFY(text.out != Cli(args.mid(0, args.size() - 2)).out);
    }

    // Every target line of the fleet-save search labels its moment as the
    // return home, in the language of the file; a file without that label
    // uses its own arrival label, never a built-in (Italian) word.
    void fleetSaveLinesLabelTheReturn_data() {
        // Each row gives the label that must stand in every target line and the departure label
        // that must not. The calculator's line must still show the departure label.
        QTest::addColumn<QString>("lang"); // empty: the built-in texts
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("departure");
        QTest::newRow("built-in") << QString() << " Ritorno alle "
                                  << " Partenza alle ";
        QTest::newRow("English") << KESTROVIA_SOURCE_DIR "/lang/English.lng"
                                 << " Back home at "
                                 << " Departure at ";
        QTest::newRow("Italiano") << KESTROVIA_SOURCE_DIR "/lang/Italiano.lng"
                                  << " Ritorno alle "
                                  << " Partenza alle ";
        // This file is made by the test itself from English.lng. It lacks the return label, so the
        // arrival label of the same language has to step in.
        QTest::newRow("English without the return label") << "%DIR%/OldEnglish.lng"
                                                          << " Arrival at "
                                                          << " Departure at ";
    }
    void fleetSaveLinesLabelTheReturn() {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(QString, departure);
        QFile english(KESTROVIA_SOURCE_DIR "/lang/English.lng");
        QVERIFY(english.open(QIODevice::ReadOnly));
        QByteArray old;
        // Copies the file line by line without the "ritorno=" key. The copy is made for every row,
        // although only the last one reads it.
        for (const QByteArray& line : english.readAll().split('\n'))
            if (!line.startsWith("ritorno="))
                old += line + '\n';
        QFile oldEnglish(m_dir.filePath("OldEnglish.lng"));
        QVERIFY(oldEnglish.open(QIODevice::WriteOnly));
        oldEnglish.write(old);
        oldEnglish.close();

        QStringList args = {"fleetsave", "--home", "1:100:8",  "--ships",         "hf=1",
                            "--drives",  "0,0,0",  "--return", IsoAfterNow(7200), "--tolerance",
                            "30",        "--now",  kNowText};
        if (!lang.isEmpty())
            args << "--lang" << lang;
        const CliRun run = Cli(WithDir(args));
        QCOMPARE(run.status, 0);
        const QStringList targets = run.Lines().filter(QRegularExpression("^--> "));
        // The same search as the worked example, so the number of lines must not depend on the
        // language.
        QCOMPARE(targets.size(), 21);
        for (const QString& line : targets) {
            QVERIFY2(line.contains(label), qPrintable(line));
            QVERIFY2(!line.contains(departure), qPrintable(line));
            // For the English files three marks of the built-in texts are ruled out: "alle", the
            // start of the word for speed, cut before its accented letter, and the " o " between
            // two targets. The built-in and Italian rows rightly contain them.
            if (!lang.isEmpty() && !lang.contains("Italiano"))
                QVERIFY2(!line.contains("alle") && !line.contains("Velocit") &&
                             !line.contains(" o "),
                         qPrintable(line));
        }
        // The calculator's result lines still show their departure.
        const QStringList calc = {
            "calc",  "--from",   "1:100:8", "--to",     "1:100:9",         "--ships",
            "hf=1",  "--drives", "0,0,0",   "--arrive", IsoAfterNow(7200), "--now",
            kNowText};
        // A fixed arrival is used because such result lines state when to depart, which is where
        // the departure label belongs.
        const CliRun fixed =
            Cli(WithDir(lang.isEmpty() ? calc : calc + QStringList{"--lang", lang}));
        QCOMPARE(fixed.status, 0);
        QVERIFY(fixed.out.contains(departure));
    }

    // The worked fleet-save example in every shipped language, under the
    // current rules with a holding mission, a hold time, a class and the
    // trader (so that the universe and recall lines show too): no line keeps
    // a built-in text where the language has its own.
    void everyLanguageReplacesTheBuiltInTexts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("dropped"); // keys taken out of a copy of the file
        QTest::addColumn<QStringList>("left");    // the built-in texts expected then
        // One row for each language file found, so a new file is tested without a change here.
        // Italiano.lng is left out because its words are those of the built-in texts and could not
        // be told apart.
        for (const QString& file :
             QDir(KESTROVIA_SOURCE_DIR "/lang").entryList({"*.lng"}, QDir::Files))
            if (file != u"Italiano.lng")
                QTest::newRow(qPrintable(file)) << file << QStringList() << QStringList();
        // The check finds the texts a file lacks.
        QTest::newRow("Deutsch.lng without two keys")
            << QStringLiteral("Deutsch.lng") << QStringList{"fl1", "dv"}
            << QStringList{"Ricerco fra le: ", " Durata viaggio: "};
    }
    void everyLanguageReplacesTheBuiltInTexts() {
        QFETCH(QString, file);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, left);
        const QString shipped = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");
        QString lang = shipped + QLatin1Char('/') + file;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Only rows that drop keys get a copy, in a folder of their own; the shipped file is just
        // read.
        if (!dropped.isEmpty()) {
            QFile source(lang);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray kept;
            for (const QByteArray& line : source.readAll().split('\n')) {
                const bool drop =
                    std::any_of(dropped.cbegin(), dropped.cend(), [&](const QString& key) {
                        // The key must stand at the start of the line and be followed by '=', so
                        // dropping "dv" does not also take a longer key that begins with the same
                        // letters.
                        return line.startsWith(key.toUtf8() + '=');
                    });
                if (!drop)
                    kept += line + '\n';
            }
            lang = dir.filePath(file);
            // The copy goes out of scope at the end of this block and is written out by that,
            // before the program opens it.
            QFile copy(lang);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            QVERIFY(copy.write(kept) == kept.size());
        }
        const QStringList args = {
            "fleetsave", "--home",   "1:100:8",         "--ships",     "hf=1",    "--drives",
            "0,0,0",     "--return", IsoAfterNow(7200), "--tolerance", "30",      "--now",
            kNowText,    "--rules",  "current",         "--mission",   "holding", "--hold",
            "1",         "--class",  "general",         "--trader",    "--lang",  lang};
        const CliRun run = Cli(args);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // More lines than the seven that stand beside the targets in the classic example, so there
        // is enough text for the check to mean something.
        QVERIFY(run.Lines().size() > 7);

        // The language as shipped.
        TNullLanguageTarget windows;
        // Loaded from the shipped file even when the program got the shortened copy. Otherwise the
        // dropped keys would be built-in texts on both sides and would be passed over as equal.
        TLingua language = BuiltInTexts();
        // chopped(4) takes off ".lng", because the loader wants the bare language name.
        LoadLanguage(shipped.toStdString(), file.chopped(4).toStdString(), language, windows);
        QCOMPARE(BuiltInTextsLeft(run.Lines(), language), left);
        // Its words are the ones written.
        QVERIFY(run.out.contains(QString::fromStdString(language.UniverseTexts[utHold])));
        // Index 3 is ship kind 4, the "hf" of the arguments, so its name has to appear in the
        // fleet summary.
        QVERIFY(run.out.contains(QString::fromStdString(language.ShipNames[3])));
        // Left out for shortened copies, since "dv" is one of the keys dropped there.
        if (dropped.isEmpty())
            QVERIFY(run.out.contains(QString::fromStdString(language.ReportTexts[rtDv])));
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // A valid command that most rows spoil in one place. The rows cut it by position: the
        // first nine entries leave out --now-depart, the first five leave out the ships and what
        // follows. Entries must not be added or moved without going through those cuts.
        const QStringList calc = {"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                                  "--ships", "sc=1",   "--drives", "0,0,0", "--now-depart"};
        // The fleet-save counterpart: nine entries leave out the tolerance, seven also the return,
        // and from entry 3 on it is the command without its home.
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
        // 212 lies within the 202-219 that the help prints, yet it has to be refused, so being
        // inside the range is not enough.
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
        // sc and 202 are the same kind, so a kind counts as given twice even when it is written in
        // two ways.
        QTest::newRow("kind twice")
            << QStringList{"calc",    "--from",     "1:1:1",    "--to",  "1:1:2",
                           "--ships", "sc=1,202=2", "--drives", "0,0,0", "--now-depart"}
            << "--ships";
        // The command names no rules, so the classic ones hold, and these do not know the kind
        // "pf".
        QTest::newRow("new kind, classic rules")
            << QStringList{"calc",    "--from", "1:1:1",    "--to",  "1:1:2",
                           "--ships", "pf=1",   "--drives", "0,0,0", "--now-depart"}
            << "--ships";
        QTest::newRow("drives") << QStringList{"calc",  "--from",      "1:1:1", "--to",
                                               "1:1:2", "--ships",     "sc=1",  "--drives",
                                               "1,2",   "--now-depart"}
                                << "--drives";
        // 55 % is accepted in flightInAUniverse, for a General under the current rules; with the
        // defaults only steps of 10 % are.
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
        // The form is right but the day does not exist, so the calendar has to be checked too and
        // the date must not roll over into March.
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
        // Speeds take one decimal at most, so 2.25 is refused although it is in range.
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
        // The ini file exists and can be read but is not XML, so this reaches the parser and not
        // the opening of the file. The language row at the end uses the same file in the same way.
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
        const CliRun run = Cli(WithDir(args));
        // Status 2 stands for bad arguments. Nothing may be on standard output, so a script that
        // reads it does not take an error for a result.
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        // Only the faulty option or word has to appear in the message; refusedValues compares
        // whole messages.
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
        // 209 is the recycler's game id, so it repeats "rec"; the message quotes the name as it
        // was typed the second time.
        QTest::newRow("kind twice") << calc + QStringList{"--lifeform", "rec=1,209=2"}
                                    << "--lifeform: Universe setting Lifeform: '209' is given twice";
        // The surplus is tiny but must still count, so the test for decimals cannot be a rough
        // one. The following row asks the same of the deuterium factor, which may have two
        // decimals.
        QTest::newRow("one decimal and a bit")
            << calc + QStringList{"--fleet-speed-war", "1.0000000001"}
            << "--fleet-speed-war: Universe setting FleetSpeedWar: 1.0000000001 has more than 1 "
               "decimal";
        QTest::newRow("two decimals and a bit")
            << calc + QStringList{"--deuterium-factor", "0.70000000001"}
            << "--deuterium-factor: Universe setting DeuteriumFactor: 0.70000000001 has more "
               "than 2 decimals";
        // The latest moment is 2147483647 seconds after the start of 1970, the largest signed
        // 32-bit number.
        QTest::newRow("return after 2038")
            << QStringList{"fleetsave",   "--home",   "1:1:1",
                           "--ships",     "sc=1",     "--drives",
                           "0,0,0",       "--return", "2040-01-01T00:00:00",
                           "--tolerance", "30",       "--now",
                           kNowText}
            << "--return: '2040-01-01T00:00:00' is after the latest moment accepted, "
               "2038-01-19T03:14:07";
        // The earliest moment is the other end of the same range, 2147483648 seconds before 1970.
        QTest::newRow("year 0") << calc.mid(0, 9) + QStringList{"--depart", "0000-01-01T00:00:00"}
                                << "--depart: '0000-01-01T00:00:00' is before the earliest moment "
                                   "accepted, 1901-12-13T20:45:52";
        // The line break in the value is shown as a backslash and an n, so the message stays on
        // one line.
        QTest::newRow("line break") << calc + QStringList{"--mission", "war\nx"}
                                    << "--mission: 'war\\nx' is neither peaceful, war nor holding";
        QTest::newRow("ini folder") << calc + QStringList{"--ini", "%DIR%"}
                                    << "--ini: cannot read %DIR% (Is a directory)";
    }
    void refusedValues() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun run = Cli(WithDir(args));
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        // The folder's path is put in here because the expected message may carry the same
        // placeholder as the arguments.
        QCOMPARE(run.err, message.replace("%DIR%", m_dir.path()) + "\n");
    }

    // Years outside 0000..9999 are written in ISO 8601's expanded form.
    void isoYears_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        // The years 0 and 9999 are the two ends of the plain four-digit form; the rows after them
        // lie just outside and get a sign and at least five digits.
        QTest::newRow("year 0") << 0 << "0000-03-01T00:00:00";
        QTest::newRow("year 9999") << 9999 << "9999-03-01T00:00:00";
        QTest::newRow("year 10000") << 10000 << "+10000-03-01T00:00:00";
        QTest::newRow("year -1") << -1 << "-00001-03-01T00:00:00";
    }
    void isoYears() {
        QFETCH(int, year);
        QFETCH(QString, text);
        // Days since 1970 times 86400 seconds gives midnight on 1 March of that year, which is why
        // the expected times are 00:00:00.
        const TMoment moment = SecondsToMoment(DaysFromCivil(year, 3, 1) * 86400);
        QCOMPARE(QString::fromStdString(IsoMomentText(moment)), text);
        // Only four-digit years are read back. Year 0 parses here although --depart refuses it, so
        // that limit belongs to the option and not to the parser.
        if (year >= 0 && year <= 9999)
            QCOMPARE(ParseIsoMoment(text.toStdString()), std::optional<TMoment>(moment));
    }

    // --ini reads a pipe as it reads a file.
    void iniFromAPipe() {
        // The same bytes are given once as a file and once through a pipe, whose size cannot be
        // asked for beforehand; both outputs must be equal.
        const QByteArray ini = "[Universe]\nGalaxies=5\nFleetSpeedPeaceful=2.5\n";
        QFile file(m_dir.filePath("pipe.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size());
        file.close();
        const QStringList flight = {"flight", "--from",  "1:1:1", "--to",     "3:1:1", "--speed",
                                    "100",    "--ships", "sc=1",  "--drives", "0,0,0"};
        const CliRun fromFile = Cli(flight + QStringList{"--ini", file.fileName()});
        QCOMPARE(fromFile.status, 0);
        QVERIFY(fromFile.out.contains("5"));
        QProcess process;
        // Started by hand because the Cli helper has no way to write to the program's input. TZ is
        // not set, which makes no difference to a flight without moments.
        process.start(QStringLiteral(KESTROVIA_CLI), flight + QStringList{"--ini", "/dev/stdin"});
        QVERIFY(process.waitForStarted());
        process.write(ini);
        // Closing sends the end of the input. Without it the program would go on waiting for more
        // of the ini, and the wait below would run out.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), fromFile.out);
        QVERIFY(fromFile.out != Cli(flight).out); // the ini did count
    }

    void badIniSection() {
        QFile ini(m_dir.filePath("bad.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // 200 is above the 99 galaxies allowed. The message must name both the option and the key,
        // since the option alone would not say which setting is wrong.
        ini.write("[Universe]\nGalaxies=200\n");
        ini.close();
        const CliRun run =
            Cli({"flight", "--from", "1:1:1", "--to", "1:1:2", "--speed", "100", "--ships", "sc=1",
                 "--drives", "0,0,0", "--ini", m_dir.filePath("bad.ini")});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains("--ini") && run.err.contains("Galaxies"), qPrintable(run.err));
    }

    // Computation errors: the window's message, status 1, nothing on stdout.
    void computationErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The tolerance is the largest 32-bit number of minutes. It is valid as a number, so it
        // passes the arguments, and turning it into seconds then overflows.
        QTest::newRow("tolerance overflows")
            << QStringList{"fleetsave",  "--home", "1:1:1",    "--ships",         "sc=1",
                           "--drives",   "0,0,0",  "--return", IsoAfterNow(3600), "--tolerance",
                           "2147483647", "--now",  kNowText}
            << "Integer overflow.";
        QTest::newRow("outside the universe")
            << QStringList{"calc", "--from",   "1:1:1", "--to",         "10:1:1",  "--ships",
                           "sc=1", "--drives", "0,0,0", "--now-depart", "--rules", "current"}
            << "Galaxy 10 is outside the universe (1 to 9)";
        // The count alone fits into 32 bits; the cargo space of that many ships does not.
        QTest::newRow("cargo total overflows")
            << QStringList{"flight", "--from",  "1:1:1",         "--to",     "1:1:2", "--speed",
                           "100",    "--ships", "lc=2147483647", "--drives", "0,0,0"}
            << "Integer overflow.";
        // A negative level is taken as an argument and fails only in the calculation, so it gives
        // status 1.
        QTest::newRow("negative drive")
            << QStringList{"flight", "--from",  "1:1:1", "--to",     "1:1:2",  "--speed",
                           "100",    "--ships", "sc=1",  "--drives", "-20,0,0"}
            << "Invalid floating point operation.";
        // Without --lang the message is the built-in text. For calc the same empty fleet is an
        // ordinary report with status 0, as emptyFleetIsAReportOfThePlanners shows.
        QTest::newRow("empty fleet")
            << QStringList{"flight", "--from",  "1:1:1", "--to",     "1:1:2", "--speed",
                           "100",    "--ships", "sc=0",  "--drives", "0,0,0"}
            << "Nessuna flotta selezionata!!!";
    }
    void computationErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // Errors stay plain text on the error output even with --json, so a reader of the JSON
        // finds an empty output and has to go by the status.
        for (const QStringList& a : {args, args + QStringList{"--json"}}) {
            const CliRun run = Cli(a);
            QCOMPARE(run.status, 1);
            QVERIFY(run.out.isEmpty());
            QCOMPARE(run.err, message + "\n");
        }
    }

    void emptyFleetIsAReportOfThePlanners() {
        const CliRun run = Cli({"calc", "--from", "1:1:1", "--to", "1:1:2", "--ships", "sc=0",
                                "--drives", "0,0,0", "--now-depart", "--now", kNowText});
        // The calculator writes the message into its report after the opening line, so this is a
        // success with two lines and nothing is computed.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.Lines(), (QStringList{"Elaborazione eseguita il 2026-12-15 12:00:00",
                                           "Nessuna flotta selezionata!!!"}));
    }

    void helpListsEverything() {
        const CliRun run = Cli({"--help"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        // Any option added to the program should be added here too. The word itself is the failure
        // message, so a failing run names the one that is not in the help.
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
        // After a command --help gives the same text, even though the options that calc requires
        // are not there.
        QCOMPARE(Cli({"calc", "--help"}).out, run.out);
    }

    // In the program itself: one run gives the report lines with their
    // colours and the JSON, from the universe and texts it starts from.
    void oneRunGivesLinesAndJson() {
        const std::vector<std::string> args = {"fleetsave", "--home",      "1:100:8", "--ships",
                                               "sc=1",      "--drives",    "0,0,0",   "--return",
                                               "2026-12-16T02:00:00", "--tolerance", "60",
                                               "--now",     "2026-12-15T18:00:00"};
        // Runs inside the test process and starts from an empty base. No --json is given, yet the
        // result must hold the JSON as well; asJson only records which form was asked for.
        const TCommandResult result = RunCommand(args, {});
        QCOMPARE(result.status, kExitOk);
        QVERIFY(!result.output.asJson);
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(result.output.json)).object();
        QVERIFY(json["count"].toInt() > 0);
        int green = 0, maroon = 0;
        // The conditional picks which of the two counters is raised; a colour other than green
        // counts as maroon, as in CompareJson.
        for (const QJsonValue line : json["lines"].toArray())
            ++(line["color"].toString() == "green" ? green : maroon);
        // The JSON has one entry for each target, so equal counts also show that no other report
        // line uses green; the next check does the same for maroon.
        QCOMPARE(std::count_if(result.output.lines.begin(), result.output.lines.end(),
                               [](const cli::TReportLine& l) { return l.color == clGreen; }), green);
        QCOMPARE(std::count_if(result.output.lines.begin(), result.output.lines.end(),
                               [](const cli::TReportLine& l) { return l.color == clMaroon; }), maroon);
        std::string text;
        for (const cli::TReportLine& line : result.output.lines)
            text += line.text + "\n";
        // Without --json, Text() is the lines in order, each ended by a line break, the last one
        // included.
        QCOMPARE(QString::fromStdString(result.output.Text()), QString::fromStdString(text));

        std::vector<std::string> withJson = args;
        withJson.push_back("--json");
        const TCommandResult json2 = RunCommand(withJson, {});
        QVERIFY(json2.output.asJson);
        // With --json the same call gives the JSON instead, and it must equal the JSON that came
        // along with the text run.
        QCOMPARE(json2.output.Text(), result.output.json);

        // The starting universe as the options would give it; the options
        // still win over it.
        cli::TCommandBase base;
        // The base carries the same two values that withOptions passes as options, so both runs
        // must give the same JSON.
        base.universe.fleetSpeedPeaceful = 3;
        base.universe.galaxies = 5;
        std::vector<std::string> flight = {"flight", "--from", "1:1:1", "--to", "4:1:1", "--speed",
                                           "100",    "--ships", "sc=1", "--drives", "0,0,0"};
        std::vector<std::string> withOptions = flight;
        for (const char* a : {"--fleet-speed-peaceful", "3", "--galaxies", "5"})
            withOptions.push_back(a);
        QCOMPARE(RunCommand(flight, base).output.json, RunCommand(withOptions, {}).output.json);
        // The base still has five galaxies. The refusal of 0 shows that the option replaced that
        // value before the range was checked.
        flight.insert(flight.end(), {"--galaxies", "0"});
        const TCommandResult refused = RunCommand(flight, base);
        QCOMPARE(refused.status, kExitArguments);
        QCOMPARE(QString::fromStdString(refused.message),
                 QString("--galaxies: Universe setting Galaxies: 0 is out of range (1 to 99)"));
    }
};

// The main function without a graphical application, so the tests also run where there is no
// display. The moc include below is needed because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
