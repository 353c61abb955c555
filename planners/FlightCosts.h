#pragma once
// What the planners and the single flight share: the costs of a flight (the
// fleet as it flies, the mission's fleet speed factor, the hold time) and
// the report lines of the fleet.

#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"
#include "flight/Universe.h"
#include "localisation/Lingua.h"
#include "report/ReportPane.h"

#include <cstdint>
#include <string>

// Every setting at its default, the peaceful mission and no hold time: the
// classic report, without the universe's line.
bool IsClassicFlight(const TUniverse& universe, TMission mission, std::int32_t holdHours);

// What the duration and the deuterium of a flight depend on besides its
// distance and speed.
struct TFlightCosts {
    TFlightFleet fleet;
    TMission mission;
    double u;                 // the mission's fleet speed factor
    std::int32_t holdHours;   // hold time at the target
    std::int32_t holdSeconds; // the same in seconds

    TFlightCosts(const TFleet& fleet, const TNewShips& newShips, const TUniverse& universe,
                 TMission mission, std::int32_t holdHours);

    // One way at a speed step (in twentieths). Throws as MissionDuration.
    std::int32_t Duration(std::int32_t step, std::int32_t distance) const;
    // The deuterium of the one-way flight, and of the hold under current rules.
    std::int64_t Deuterium(std::int32_t distance, std::int32_t oneWay) const;
};

// Sets the colour, then appends the line.
void Append(IReportPane& pane, TColor color, const std::string& line);

// The fleet summary and the fleet speed, in blue.
void WriteFleetLines(const TFlightFleet& fleet, const TLingua& texts, IReportPane& pane);
