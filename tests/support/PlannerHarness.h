#pragma once
// One planner run with recording seams: a fleet and universe, the built-in
// texts, a fixed clock at noon of the test day, fixed moment texts, a pane
// that records its lines, the solution counter's captions and the results as
// records.

#include "planners/Planners.h"

#include "flight/Errors.h"
#include "support/CoreDoubles.h"
#include "support/Universes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline const TMoment kNow = NoonOfTestDay();

// The moment this many seconds after kNow.
inline TMoment Later(std::int64_t seconds) {
    return SecondsToMoment(MomentToSeconds(kNow) + seconds);
}

// One heavy fighter: fleet speed 10000 with every level 0.
inline TFleet HeavyFighter() {
    return FleetOf({{4, 1}});
}

// The classic universe with the General's class (Current() comes from
// support/Universes.h).
inline TUniverse General() {
    TUniverse u;
    u.playerClass = TPlayerClass::General;
    return u;
}

// A calculator run from 1:100:8 to 1:100:9.
inline TCalculatorInput Calculator(bool roundTrip = false) {
    TCalculatorInput input;
    input.galaxy = "1";
    input.system = "100";
    input.planet = "8";
    input.targetGalaxy = "1";
    input.targetSystem = "100";
    input.targetPlanet = "9";
    input.roundTrip = roundTrip;
    return input;
}

struct TPlannerRun {
    TFleet fleet;
    TUniverse universe;
    TLingua texts = BuiltInTexts();
    TFixedClock clock{kNow};
    FixedMomentTexts moments;
    RecordingPane pane;
    std::vector<std::string> captions; // what the solution label was given, in order
    std::vector<TResultRecord> records;
    std::optional<QString> error;
    // Whether the results also go out as records (a classic run then adds
    // the recall line, as it does for every caller that takes records).
    bool takeRecords = true;
    // The universe's map whose real places the lines name (none: the
    // classic report).
    const IMapTargets* mapTargets = nullptr;

    explicit TPlannerRun(TFleet f, TUniverse u = {}) : fleet(f), universe(u) {}

    TPlannerContext Context() {
        TPlannerContext context{fleet,   texts,
                                clock,   moments,
                                pane,    [this](const std::string& c) { captions.push_back(c); },
                                universe};
        if (takeRecords)
            context.results = [this](const TResultRecord& r) { records.push_back(r); };
        context.mapTargets = mapTargets;
        return context;
    }
    void FleetSave(const TFleetSaveInput& input) {
        try {
            RunFleetSaveSearch(input, Context());
        } catch (const EKestrovia& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    void Calculator(const TCalculatorInput& input) {
        try {
            RunFlightTimeCalculator(input, Context());
        } catch (const EKestrovia& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    // The solution label's last caption.
    QString Label() const {
        return captions.empty() ? QString() : QString::fromStdString(captions.back());
    }
    // The lines that are results: targets and speeds.
    std::vector<RecordedLine> ResultLines() const {
        std::vector<RecordedLine> results;
        for (const auto& line : pane.lines)
            if (line.text.rfind("--> ", 0) == 0 || line.text.rfind(" %Vel", 0) == 0)
                results.push_back(line);
        return results;
    }
    bool HasLineContaining(const std::string& part) const {
        for (const auto& line : pane.lines)
            if (line.text.find(part) != std::string::npos)
                return true;
        return false;
    }
};
