#pragma once
// The flight formulas: distance, duration and consumption of a one-way
// flight, and the split of a number of seconds.

#include <cstdint>

struct TFleet;

std::int32_t FlightDistance(std::int32_t g1, std::int32_t s1, std::int32_t p1, std::int32_t g2,
                            std::int32_t s2, std::int32_t p2);

// speed V, setting s (1..10, tenths of full speed), distance d -> seconds.
std::int32_t FlightDuration(std::int32_t speed, std::int32_t s, std::int32_t distance);

std::int32_t FlightConsumption(const TFleet& fleet, std::int32_t s, std::int32_t g1,
                               std::int32_t s1, std::int32_t p1, std::int32_t g2, std::int32_t s2,
                               std::int32_t p2);

// Durations between two coordinates that differ in one place only.
std::int32_t DurationForGalaxies(std::int32_t speed, std::int32_t s, std::int32_t a,
                                 std::int32_t b);
std::int32_t DurationForSystems(std::int32_t speed, std::int32_t s, std::int32_t a, std::int32_t b);
std::int32_t DurationForPlanets(std::int32_t speed, std::int32_t s, std::int32_t a, std::int32_t b);

// Consumption over a difference n in one coordinate (the others set to 1).
std::int32_t ConsumptionForGalaxies(TFleet fleet, std::int32_t n, std::int32_t s);
std::int32_t ConsumptionForSystems(TFleet fleet, std::int32_t n, std::int32_t s);
std::int32_t ConsumptionForPlanets(TFleet fleet, std::int32_t n, std::int32_t s);

// Truncating splits; negative inputs give negative parts.
std::int32_t SecondsToDays(std::int32_t t);
std::int32_t SecondsToHours(std::int32_t t);
std::int32_t SecondsToMinutes(std::int32_t t);
std::int32_t SecondsRemainder(std::int32_t t);
