// The real places of the universe's map that a line names at its distance:
// which places each mission may go to, inside a line's target whose system or
// position may be open, and the report's lines with and without a map.

#include "planners/MapTargets.h"
#include "planners/ResultCsv.h"

#include "support/PlannerHarness.h"

#include <QTest>

namespace {

// Player 1 flies; 2 is inactive (i), 3 long inactive (I), 4 on vacation, 5
// active. Planets are listed out of order, as a document may give them.
TUniverseMap SampleMap() {
    TUniverseMap map;
    // The name of player 2 is given as UTF-8 bytes, which byMission_data repeats in its expected
    // text. Player 4 carries two status letters, v and i, so he counts as inactive as well as on
    // vacation.
    map.players = {{1, "Me", "", 0},
                   {2, "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "i", 0},
                   {3, "Old", "I", 0},
                   {4, "Away", "vi", 0},
                   {5, "Busy", "", 0}};
    // An empty moon name leaves the planet without a moon. Moon ids are the planet's id plus 1000,
    // so planet 2 gets moon 1002, clear of the planet ids 1 to 7 and 105 to 115 used here.
    auto planet = [](std::int32_t id, std::int32_t player, std::string name, std::int32_t g,
                     std::int32_t s, std::int32_t p, std::string moon = {}) {
        TMapPlanet planet{id, player, std::move(name), g, s, p};
        if (!moon.empty()) {
            planet.hasMoon = true;
            planet.moonId = id + 1000;
            planet.moonName = std::move(moon);
        }
        return planet;
    };
    map.planets = {
        planet(1, 1, "Colony", 2, 120, 4),        planet(2, 1, "Home", 2, 100, 8, "Moon"),
        planet(3, 2, "Left", 2, 110, 1),          planet(4, 3, "Dust", 2, 110, 2),
        planet(5, 5, "Strong", 2, 110, 3),        planet(6, 4, "Sleep", 2, 110, 4),
        planet(7, 1, "Far", 4, 7, 15, "Far moon")};
    // Fills positions 5 to 15 of 2:111 and leaves 1 to 4 free, so the colonise rows find both an
    // occupied and a free position in one system.
    for (std::int32_t p = 5; p <= 15; ++p)
        map.planets.push_back(planet(100 + p, 5, "Full", 2, 111, p));
    return map;
}

// A part left out stays empty, which makes it open: At(2) is a whole galaxy, At(2, 110) one
// system, At(2, 110, 2) one position.
TTarget At(std::int32_t g, std::optional<std::int32_t> s = {}, std::optional<std::int32_t> p = {}) {
    return {g, s, p};
}

} // namespace

class TestMapTargets : public QObject {
    Q_OBJECT
    TUniverseMap m_map = SampleMap();

  private slots:
    // The expected text is coordinates and a name, joined by commas, with m after the position for
    // a moon and d for a debris field. An empty text means no place is named.
    void byMission_data() {
        QTest::addColumn<TMission>("mission");
        QTest::addColumn<TTarget>("target");
        QTest::addColumn<QString>("named");
        // Home comes before Colony although the map lists it after, so the order is by
        // coordinates. Far is missing because it lies in galaxy 4.
        QTest::newRow("deploy: own planets and moon of a galaxy, by coordinates")
            << TMission::Deploy << At(2) << "2:100:8 Home, 2:100:8m Moon, 2:120:4 Colony";
        QTest::newRow("transport: one system")
            << TMission::Transport << At(2, 120) << "2:120:4 Colony";
        QTest::newRow("deploy: one position")
            << TMission::Deploy << At(4, 7, 15) << "4:7:15 Far, 4:7:15m Far moon";
        QTest::newRow("deploy: nothing own there") << TMission::Deploy << At(2, 110) << "";
        // Attack names the player, not the planet: Old, not Dust. Strong at position 3 is left out
        // because its owner has no inactive status.
        QTest::newRow("attack: inactive players only, vacation too when i")
            << TMission::Attack << At(2, 110)
            << "2:110:1 \xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1, 2:110:2 Old, 2:110:4 Away";
        QTest::newRow("harvest: their debris fields")
            << TMission::Harvest << At(2, 110, 2) << "2:110:2d Old";
        // Positions 5 to 15 are free here, but the list ends after five names, at 9.
        QTest::newRow("colonise: free positions of a system")
            << TMission::Colonise << At(2, 110) << "2:110:5, 2:110:6, 2:110:7, 2:110:8, 2:110:9";
        QTest::newRow("colonise: an occupied position")
            << TMission::Colonise << At(2, 111, 7) << "";
        QTest::newRow("colonise: free position named")
            << TMission::Colonise << At(2, 111, 3) << "2:111:3";
        // The map has nothing in system 2:5, so the position is refused for being 16 and not for
        // being occupied.
        QTest::newRow("colonise: never the expedition slot")
            << TMission::Colonise << At(2, 5, 16) << "";
        QTest::newRow("expedition: position 16")
            << TMission::Expedition << At(3, 44, 16) << "3:44:16";
        QTest::newRow("expedition: no planet") << TMission::Expedition << At(3, 44, 8) << "";
        QTest::newRow("espionage names none") << TMission::Espionage << At(2, 110) << "";
    }
    void byMission() {
        QFETCH(TMission, mission);
        QFETCH(TTarget, target);
        QFETCH(QString, named);
        // The comparison is made on the formatted text, so it covers the choice of places, their
        // order and their spelling at once.
        const TMapTargets targets(m_map, 1, 499);
        QCOMPARE(QString::fromStdString(NamedTargetsText(targets.Named(mission, target))), named);
    }

    // Without a player nothing is own; the names are capped per target.
    void noPlayerAndCap() {
        const TMapTargets nobody(m_map, 0, 499);
        QVERIFY(nobody.Named(TMission::Deploy, At(2)).empty());
        const TMapTargets me(m_map, 1, 499);
        // Player 1 has three places in galaxy 2, as the moon counts apart from its planet; the cap
        // of 2 cuts the last.
        QCOMPARE(me.Named(TMission::Deploy, At(2), 2).size(), std::size_t(2));
        // Galaxy 9 is empty in the sample, so free positions far exceed the default cap and the
        // first one is 9:1:1.
        const auto free = me.Named(TMission::Colonise, At(9));
        QCOMPARE(free.size(), kMostNamedTargets);
        QCOMPARE(free.front(), (TNamedTarget{TNamedKind::Free, 9, 1, 1, {}}));
    }

    // With a map a line that has places is followed by one naming them; the
    // report is otherwise the classic one, line for line.
    void reportWithMap() {
        TFleetSaveInput input;
        input.galaxy = "2";
        input.system = "115";
        input.planet = "8";
        input.mission = TMission::Deploy;
        TPlannerRun classic(HeavyFighter());
        input.wantedReturn = Later(2 * 3600 + 23 * 60);
        input.toleranceMinutes = 60;
        classic.FleetSave(input);
        QVERIFY(!classic.error);

        // The run keeps a pointer to the targets, so they are declared before it and outlive it.
        const TMapTargets targets(m_map, 1, 499);
        TPlannerRun mapped(HeavyFighter());
        mapped.mapTargets = &targets;
        mapped.FleetSave(input);
        QVERIFY(!mapped.error);

        const std::string prefix = "    " + mapped.texts.MapTexts[mpTargets];
        std::vector<std::string> without;
        std::vector<std::string> namedLines;
        // rfind from position 0 matches only at the start of the line. Both lists keep the
        // report's order, which the comparison with the classic lines relies on.
        for (const auto& line : mapped.pane.lines)
            (line.text.rfind(prefix, 0) == 0 ? namedLines : without).push_back(line.text);
        std::vector<std::string> expected;
        for (const auto& line : classic.pane.lines)
            expected.push_back(line.text);
        QCOMPARE(without, expected);
        // Without this check a report that named nothing would pass the comparison above.
        QVERIFY(!namedLines.empty());

        // Each named line follows its line, and the record carries the places.
        std::size_t withPlaces = 0;
        for (const TResultRecord& r : mapped.records)
            if (!r.named.empty()) {
                ++withPlaces;
                const std::string line = prefix + NamedTargetsText(r.named);
                QVERIFY(mapped.HasLineContaining(line));
            }
        // One line per record with places: a record's places share a single line.
        QCOMPARE(withPlaces, namedLines.size());
        QVERIFY(mapped.HasLineContaining("2:120:4 Colony") ||
                mapped.HasLineContaining("2:100:8m Moon"));

        // The CSV gets its column only with places to name.
        QVERIFY(ResultsCsv(classic.records).find("named_targets") == std::string::npos);
        const std::string csv = ResultsCsv(mapped.records);
        QVERIFY(csv.rfind("kind,", 0) == 0);
        // The line break in the searched text pins the column to the end of its row.
        QVERIFY(csv.find(",named_targets\r\n") != std::string::npos);
    }

    // The calculator names what lies at its target.
    void calculatorNamesTheTarget() {
        TCalculatorInput input = Calculator();
        input.targetGalaxy = "2";
        input.targetSystem = "110";
        input.targetPlanet = "2";
        input.mission = TMission::Attack;
        const TMapTargets targets(m_map, 1, 499);
        TPlannerRun run(HeavyFighter());
        run.mapTargets = &targets;
        run.Calculator(input);
        QVERIFY(!run.error);
        QVERIFY(run.HasLineContaining("    " + run.texts.MapTexts[mpTargets] + "2:110:2 Old"));
        // The loop below would pass on an empty list, so records must exist first.
        QVERIFY(!run.records.empty());
        for (const TResultRecord& r : run.records)
            QCOMPARE(NamedTargetsText(r.named), std::string("2:110:2 Old"));
    }
};

// Runs without a GUI application. The moc file is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMapTargets)
#include "test_map_targets.moc"
