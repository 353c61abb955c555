#pragma once
// The departure and the target of a flight inside the universe in force, in
// the player's words: every front end refuses a coordinate outside it with
// the same message, naming the field.

#include "flight/Universe.h"
#include "localisation/Lingua.h"
#include "report/Report.h"

#include <cstdint>
#include <optional>
#include <string>

// The message for a departure (or target) coordinate outside the universe,
// or none when the planet lies inside it. A target may be the expedition
// slot when the mission allows it.
std::optional<std::string> DepartureOutsideText(const TUniverse& universe, const THome& home,
                                                const TLingua& texts);
std::optional<std::string> TargetOutsideText(const TUniverse& universe, const THome& target,
                                             TMission mission, std::int32_t holdHours,
                                             const TLingua& texts);

// The same checks, throwing EKestrovia with the message.
void CheckDeparture(const TUniverse& universe, const THome& home, const TLingua& texts);
void CheckTarget(const TUniverse& universe, const THome& target, TMission mission,
                 std::int32_t holdHours, const TLingua& texts);
