#pragma once
// The three commands: flight, fleetsave and calc. Each gives its output
// (report lines or one JSON object) or throws.

#include "cli/Arguments.h"

#include <string>

namespace cli {

std::string Flight(const TArguments& a);
std::string FleetSave(const TArguments& a);
std::string Calc(const TArguments& a);

} // namespace cli
