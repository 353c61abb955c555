#pragma once
// The departure taken from the universe's public map: --map DIR (the
// downloaded players.xml, universe.xml and alliances.xml), --player NAME and
// --home NAME|G:S:P[m].

#include "cli/Values.h"

namespace cli {

// The coordinates of --home: a planet or moon of --player's by name when
// --map is given, else coordinates (the m of a moon changes no distance).
TCoordinates HomeCoordinates(const TArguments& a);

} // namespace cli
