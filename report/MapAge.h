#pragma once
// How old the universe map is, in the player's language: "universe map of
// 2026-12-28, 4 days old". The game renews universe.xml weekly, so a map a
// few days old may lack the newest colonies and moons.

#include "flight/Moments.h"
#include "flight/UniverseMap.h"
#include "localisation/Lingua.h"

#include <cstdint>
#include <string>

// YYYY-MM-DD of a Unix time (the game's timestamps count in UTC).
std::string MapDateText(std::int64_t unixSeconds);

// The map's date and its age in whole days at `now`; the "no map" text for a
// map without any document.
std::string MapAgeText(const TUniverseMap& map, TMoment now, const TLingua& texts);
