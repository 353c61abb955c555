/*
 * Computes the distance, duration and consumption of a one-way flight, rounding the last two to
 * whole numbers. A consumption takes the distance first, then the duration at the stored fleet
 * speed, and from both a cost for each kind present. The variants for one coordinate fill the
 * other places with 1 and use the same formulas. Nothing is kept between calls, so FleetSpeed must
 * be up to date before a consumption is asked for.
 */
#include "flight/FormuleOgame.h"

#include "flight/Checked.h"
#include "flight/Interfaccia.h"

namespace {
constexpr std::int32_t kGalaxyDistance = 20000;
constexpr std::int32_t kSystemBase = 2700;
constexpr std::int32_t kPlanetBase = 1000;
constexpr std::int32_t kSamePosition = 5;
constexpr double kDurationConstant = 35000.0;
constexpr std::int32_t kDurationOffset = 10;
} // namespace

// The first place that differs, galaxy before system before planet, decides alone. Systems 1 and 4
// give 3 * 5 * 19 + 2700 = 2985, whatever the planets are.
std::int32_t FlightDistance(std::int32_t g1, std::int32_t s1, std::int32_t p1, std::int32_t g2,
                            std::int32_t s2, std::int32_t p2) {
    using namespace checked;
    if (g1 != g2)
        return Mul(kGalaxyDistance, Abs(Sub(g1, g2)));
    if (s1 != s2)
        return Add(Mul(Mul(Abs(Sub(s1, s2)), 5), 19), kSystemBase);
    if (p1 != p2)
        return Add(Mul(Abs(Sub(p1, p2)), 5), kPlanetBase);
    return kSamePosition;
}

// Distance 20000, speed 12500 and setting 10 give 200000 / 12500 = 16, root 4, times 3500, plus
// 10: 14010 seconds.
std::int32_t FlightDuration(std::int32_t speed, std::int32_t s, std::int32_t distance) {
    using namespace checked;
    const std::int32_t q = Mul(distance, 10);
    const double r = Sqrt(Div(q, speed));
    const double x = r * Div(kDurationConstant, s) + kDurationOffset;
    return Round(x);
}

std::int32_t FlightConsumption(const TFleet& fleet, std::int32_t s, std::int32_t g1,
                               std::int32_t s1, std::int32_t p1, std::int32_t g2, std::int32_t s2,
                               std::int32_t p2) {
    using namespace checked;
    const std::int32_t d = FlightDistance(g1, s1, p1, g2, s2, p2);
    const std::int32_t t = FlightDuration(fleet.FleetSpeed, s, d);
    double sum = 0.0;
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const TShip& ship = Ship(fleet, kind);
        if (ship.Count == 0)
            continue;
        // Taking the 10 seconds off again gives the setting at which this kind alone would need
        // the time t: 4 * 35000 / 14000 = 10 for the slowest kind at full speed. A faster kind
        // gets a lower value and a smaller factor below.
        const double v =
            Sqrt(Div(d * 10.0, ship.Speed)) * Div(kDurationConstant, Sub(t, kDurationOffset));
        const double c = Mul(ship.Consumption, ship.Count);
        sum = (d * c / 35000.0) * (v / 10 + 1) * (v / 10 + 1) + sum;
    }
    return Add(Round(sum), 1);
}

std::int32_t DurationForGalaxies(std::int32_t speed, std::int32_t s, std::int32_t a,
                                 std::int32_t b) {
    return FlightDuration(speed, s, FlightDistance(a, 1, 1, b, 1, 1));
}

std::int32_t DurationForSystems(std::int32_t speed, std::int32_t s, std::int32_t a,
                                std::int32_t b) {
    return FlightDuration(speed, s, FlightDistance(1, a, 1, 1, b, 1));
}

std::int32_t DurationForPlanets(std::int32_t speed, std::int32_t s, std::int32_t a,
                                std::int32_t b) {
    return FlightDuration(speed, s, FlightDistance(1, 1, a, 1, 1, b));
}

// Going from 1 to n + 1 makes the difference n; n = 0 is the same position, distance 5.
std::int32_t ConsumptionForGalaxies(TFleet fleet, std::int32_t n, std::int32_t s) {
    return FlightConsumption(fleet, s, 1, 1, 1, checked::Add(n, 1), 1, 1);
}

std::int32_t ConsumptionForSystems(TFleet fleet, std::int32_t n, std::int32_t s) {
    return FlightConsumption(fleet, s, 1, 1, 1, 1, checked::Add(n, 1), 1);
}

std::int32_t ConsumptionForPlanets(TFleet fleet, std::int32_t n, std::int32_t s) {
    return FlightConsumption(fleet, s, 1, 1, 1, 1, 1, checked::Add(n, 1));
}

// 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
std::int32_t SecondsToDays(std::int32_t t) {
    return t / 86400;
}
std::int32_t SecondsToHours(std::int32_t t) {
    return (t % 86400) / 3600;
}
std::int32_t SecondsToMinutes(std::int32_t t) {
    return (t % 3600) / 60;
}
std::int32_t SecondsRemainder(std::int32_t t) {
    return (t % 3600) % 60;
}
