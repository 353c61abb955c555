#pragma once
// The departure taken from the universe's public map: --map DIR (the
// downloaded players.xml, universe.xml and alliances.xml), --player NAME and
// --home NAME|G:S:P[m].

#include "cli/Values.h"
#include "flight/UniverseMap.h"

#include <cstdint>
#include <memory>

namespace cli {

// The map of --map and the id of --player in it (0 without --player).
struct TMapInUse {
    TUniverseMap map;
    std::int32_t player = 0;
};

// The map of --map, or null without it; refuses a map that cannot be read,
// an unknown --player, and --player without --map.
std::unique_ptr<TMapInUse> ReadMapInUse(const TArguments& a);

// The coordinates of --home: a planet or moon of --player's by name when a
// map is given, else coordinates (the m of a moon changes no distance).
TCoordinates HomeCoordinates(const TArguments& a, const TMapInUse* map);

} // namespace cli
