/*
 * Computes a distance from the first coordinate that differs, galaxy before system before planet,
 * and splits seconds by truncating division.
 */
#include "flight/FormuleOgame.h"

#include "flight/Checked.h"

namespace {
constexpr std::int32_t kGalaxyDistance = 20000;
constexpr std::int32_t kSystemBase = 2700;
constexpr std::int32_t kPlanetBase = 1000;
constexpr std::int32_t kSamePosition = 5;
} // namespace

std::int32_t FlightDistance(std::int32_t g1, std::int32_t s1, std::int32_t p1, std::int32_t g2,
                            std::int32_t s2, std::int32_t p2) {
    using namespace checked;
    if (g1 != g2)
        return Mul(kGalaxyDistance, Abs(Sub(g1, g2)));
    // Systems 10 and 13 give 3 * 5 * 19 + 2700 = 2985; the planets no longer matter.
    if (s1 != s2)
        return Add(Mul(Mul(Abs(Sub(s1, s2)), 5), 19), kSystemBase);
    if (p1 != p2)
        return Add(Mul(Abs(Sub(p1, p2)), 5), kPlanetBase);
    return kSamePosition;
}

// 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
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
