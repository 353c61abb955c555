#pragma once
// The departure taken from the universe's public map: --map DIR (the
// downloaded players.xml, universe.xml and alliances.xml), --player NAME and
// --home NAME|G:S:P[m].

#include "cli/Values.h"
#include "flight/UniverseMap.h"
#include "planners/MapTargets.h"

#include <cstdint>
#include <memory>

namespace cli {

// The map of --map, the id of --player in it (0 without --player) and its
// places for the planners.
struct TMapInUse {
    TUniverseMap map;
    std::int32_t player = 0;
    std::unique_ptr<IMapTargets> targets;
};

// The map of --map, or null without it; refuses a map that cannot be read,
// an unknown --player, and --player without --map. `systems`: the
// universe's, for free positions of a whole galaxy.
std::unique_ptr<TMapInUse> ReadMapInUse(const TArguments& a, std::int32_t systems);

// The coordinates of --home: a planet or moon of --player's by name when a
// map is given, else coordinates (the m of a moon changes no distance).
TCoordinates HomeCoordinates(const TArguments& a, const TMapInUse* map);

} // namespace cli
