#pragma once
// The values of the command line's options: coordinates, moments, ship
// lists, drive levels, the mission, the universe and the language.

#include "cli/Arguments.h"
#include "flight/Moments.h"
#include "flight/Universe.h"
#include "localisation/Lingua.h"

#include <cstdint>
#include <string>

namespace cli {

std::int32_t WholeNumber(const std::string& option, const std::string& text);

// G:S:P, each a whole number; the texts stay as typed for the report.
struct TCoordinates {
    std::string galaxy, system, planet;
    std::int32_t g = 0, s = 0, p = 0;
};
TCoordinates Coordinates(const std::string& option, const std::string& text);

TMoment Moment(const std::string& option, const std::string& text);

struct TShipList {
    std::int32_t counts[kAllShipKinds] = {};
    bool given[kAllShipKinds] = {};
};
TShipList Ships(const std::string& text);

struct TDrives {
    std::int32_t combustion = 0, impulse = 0, hyperspace = 0;
};
TDrives Drives(const std::string& text);

TMission Mission(const std::string& text);

// --ini first, then --server-data, then the options of single settings,
// over `start` (where no --ini replaces it).
TUniverse Universe(const TArguments& a, const TUniverse& start = {});

// `start` (the built-in texts), or those of --lang.
TLingua Texts(const TArguments& a, const TLingua& start = BuiltInTexts());

} // namespace cli
