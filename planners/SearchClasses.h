#pragma once
// What the fleet-save search and its recall plans share: the three distance
// classes they walk, and a value the program's arithmetic may refuse.

#include "flight/Errors.h"
#include "flight/Mission.h"
#include "flight/Universe.h"
#include "report/Report.h"

#include <cstdint>
#include <optional>
#include <vector>

// One distance class of the fleet-save search: planets, systems or galaxies.
struct TSearchClass {
    TDistanceClass kind;
    std::int32_t THome::*coordinate;
    std::int32_t last;    // the last coordinate of the universe
    bool donut;           // differences wrap around
    std::int32_t largest; // the largest difference that can be listed
};

// With expeditions the planet class reaches the expedition slot.
inline std::vector<TSearchClass> SearchClasses(const TUniverse& u, bool expeditions) {
    auto largest = [](std::int32_t last, bool donut) { return donut ? last / 2 : last - 1; };
    const std::int32_t lastPosition = expeditions ? kExpeditionPosition : kClassicPlanets;
    return {
        {TDistanceClass::Planets, &THome::planet, lastPosition, false,
         largest(lastPosition, false)},
        {TDistanceClass::Systems, &THome::system, u.systems, u.donutSystems,
         largest(u.systems, u.donutSystems)},
        {TDistanceClass::Galaxies, &THome::galaxy, u.galaxies, u.donutGalaxies,
         largest(u.galaxies, u.donutGalaxies)},
    };
}

// The value `f` forms, or none when the program's arithmetic refuses it.
template <class F> auto Formed(F f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const EKestrovia&) {
        return std::nullopt;
    }
}
