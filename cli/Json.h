#pragma once
// The command line's JSON: one object per answer.

#include "cli/JsonWriter.h"
#include "planners/Planners.h"

#include <string>
#include <vector>

namespace cli {

// The records of a planner run: {"lines":[..],"count":..,"recall":{..}}.
std::string LinesJson(const std::vector<TResultRecord>& records);

} // namespace cli
