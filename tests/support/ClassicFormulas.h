#pragma once
// The classic game's duration and consumption formulas, written out step by
// step as the game states them: the reference that the universe's formulas
// (flight/Mission.h), the planners and the command line are checked against.

#include "flight/Checked.h"
#include "flight/FormuleOgame.h"
#include "flight/Interfaccia.h"

#include <cstdint>

namespace classic_formulas {
constexpr double kDurationConstant = 35000.0;
constexpr std::int32_t kDurationOffset = 10;
} // namespace classic_formulas

// speed V, setting s (1..10, tenths of full speed), distance d -> seconds.
inline std::int32_t FlightDuration(std::int32_t speed, std::int32_t s, std::int32_t distance) {
    using namespace checked;
    using namespace classic_formulas;
    const std::int32_t q = Mul(distance, 10);
    const double r = Sqrt(Div(q, speed));
    const double x = r * Div(kDurationConstant, s) + kDurationOffset;
    return Round(x);
}

inline std::int32_t FlightConsumption(const TFleet& fleet, std::int32_t s, std::int32_t g1,
                                      std::int32_t s1, std::int32_t p1, std::int32_t g2,
                                      std::int32_t s2, std::int32_t p2) {
    using namespace checked;
    using namespace classic_formulas;
    const std::int32_t d = FlightDistance(g1, s1, p1, g2, s2, p2);
    const std::int32_t t = FlightDuration(fleet.FleetSpeed, s, d);
    double sum = 0.0;
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const TShip& ship = Ship(fleet, kind);
        if (ship.Count == 0)
            continue;
        const double v =
            Sqrt(Div(d * 10.0, ship.Speed)) * Div(kDurationConstant, Sub(t, kDurationOffset));
        const double c = Mul(ship.Consumption, ship.Count);
        sum = (d * c / 35000.0) * (v / 10 + 1) * (v / 10 + 1) + sum;
    }
    return Add(Round(sum), 1);
}

// Durations between two coordinates that differ in one place only.
inline std::int32_t DurationForGalaxies(std::int32_t speed, std::int32_t s, std::int32_t a,
                                        std::int32_t b) {
    return FlightDuration(speed, s, FlightDistance(a, 1, 1, b, 1, 1));
}

inline std::int32_t DurationForSystems(std::int32_t speed, std::int32_t s, std::int32_t a,
                                       std::int32_t b) {
    return FlightDuration(speed, s, FlightDistance(1, a, 1, 1, b, 1));
}

inline std::int32_t DurationForPlanets(std::int32_t speed, std::int32_t s, std::int32_t a,
                                       std::int32_t b) {
    return FlightDuration(speed, s, FlightDistance(1, 1, a, 1, 1, b));
}

// Consumption over a difference n in one coordinate (the others set to 1).
inline std::int32_t ConsumptionForGalaxies(TFleet fleet, std::int32_t n, std::int32_t s) {
    return FlightConsumption(fleet, s, 1, 1, 1, checked::Add(n, 1), 1, 1);
}

inline std::int32_t ConsumptionForSystems(TFleet fleet, std::int32_t n, std::int32_t s) {
    return FlightConsumption(fleet, s, 1, 1, 1, 1, checked::Add(n, 1), 1);
}

inline std::int32_t ConsumptionForPlanets(TFleet fleet, std::int32_t n, std::int32_t s) {
    return FlightConsumption(fleet, s, 1, 1, 1, 1, 1, checked::Add(n, 1));
}
