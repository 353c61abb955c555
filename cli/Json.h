#pragma once
// The command line's JSON: one object per answer.

#include "cli/JsonWriter.h"
#include "planners/Planners.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// A fleet-save run's recommended plan and its words.
struct TShownPlan {
    TResultRecord record;
    std::string text; // the plan as what to do
    std::string rule; // how it was chosen
};

// The records of a planner run: {"lines":[..],"count":..,"recall":{..}},
// "recall_plans":[..] when they were listed, "plan":{..} for a fleet-save
// run, and "past":{"depart":..,"return":..,"arrive":..} with the moments of
// its inputs that were already past, when there are any. With `named` (a
// universe map in use) each line carries "named":[{"coordinates","kind",
// "name"}..], the map's real places at its distance.
std::string LinesJson(const std::vector<TResultRecord>& records,
                      const std::vector<TPastMoment>& past = {},
                      const std::optional<TShownPlan>& plan = std::nullopt, bool fleetSave = false,
                      bool named = false);

} // namespace cli
