#pragma once
// The command line's JSON: one object per answer.

#include "cli/JsonWriter.h"
#include "planners/Planners.h"

#include <string>
#include <vector>

namespace cli {

// The records of a planner run: {"lines":[..],"count":..,"recall":{..}},
// and "past":{"depart":..,"return":..,"arrive":..} with the moments of its
// inputs that were already past, when there are any.
std::string LinesJson(const std::vector<TResultRecord>& records,
                      const std::vector<TPastMoment>& past = {});

} // namespace cli
