#pragma once
// The flight formulas: the distance between two planets, and the split of a
// number of seconds. Durations and consumption, the classic ones included,
// are computed in a universe (Mission.h).

#include <cstdint>

std::int32_t FlightDistance(std::int32_t g1, std::int32_t s1, std::int32_t p1, std::int32_t g2,
                            std::int32_t s2, std::int32_t p2);

// Truncating splits; negative inputs give negative parts.
std::int32_t SecondsToDays(std::int32_t t);
std::int32_t SecondsToHours(std::int32_t t);
std::int32_t SecondsToMinutes(std::int32_t t);
std::int32_t SecondsRemainder(std::int32_t t);
