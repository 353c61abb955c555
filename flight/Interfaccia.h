#pragma once
// The fleet record and the ship catalogue (its values: ShipKinds.h; the fleet
// file: FleetFile.h).
// The record's bytes are the fleet file format: 3396 bytes, little-endian,
// no padding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "flight/FleetFile.h"
#include "flight/ShipKinds.h"
#include "flight/Universe.h"

#pragma pack(push, 1)
struct TShip {
    std::uint8_t Name[256]; // length byte, then the characters (Windows-1252)
    std::int32_t Consumption;
    std::int32_t BaseSpeed;
    std::int32_t Speed; // with drive technology (derived)
    std::int32_t Count;
    std::int32_t Capacity;
    std::int32_t TotalCapacity; // Count x Capacity (derived)
};

struct TFleet {
    std::int32_t Reserved;
    TShip Ships[kShipKinds]; // kind k is Ships[k - 1]
    std::int32_t FleetSpeed; // speed of the slowest present kind, 0 if none
    std::int32_t FleetCapacity;
    std::int32_t CombustionLevel;
    std::int32_t ImpulseLevel;
    std::int32_t HyperspaceLevel;
    std::int32_t HomeGalaxy;
    std::int32_t HomeSystem;
    std::int32_t HomePlanet;
};
#pragma pack(pop)

static_assert(sizeof(TShip) == 280);
static_assert(offsetof(TShip, Consumption) == 256);
static_assert(offsetof(TShip, BaseSpeed) == 260);
static_assert(offsetof(TShip, Speed) == 264);
static_assert(offsetof(TShip, Count) == 268);
static_assert(offsetof(TShip, Capacity) == 272);
static_assert(offsetof(TShip, TotalCapacity) == 276);
static_assert(sizeof(TFleet) == 3396);
static_assert(offsetof(TFleet, Ships) == 4);
static_assert(offsetof(TFleet, FleetSpeed) == 3364);
static_assert(offsetof(TFleet, FleetCapacity) == 3368);
static_assert(offsetof(TFleet, CombustionLevel) == 3372);
static_assert(offsetof(TFleet, ImpulseLevel) == 3376);
static_assert(offsetof(TFleet, HyperspaceLevel) == 3380);
static_assert(offsetof(TFleet, HomeGalaxy) == 3384);
static_assert(offsetof(TFleet, HomeSystem) == 3388);
static_assert(offsetof(TFleet, HomePlanet) == 3392);

constexpr std::size_t kFleetRecordSize = sizeof(TFleet);

// The ship of kind k (1 to kShipKinds).
inline TShip& Ship(TFleet& f, int kind) {
    return f.Ships[kind - 1];
}
inline const TShip& Ship(const TFleet& f, int kind) {
    return f.Ships[kind - 1];
}

// The name stored in a ship entry, as its bytes.
std::string ShipRecordName(const TShip& ship);

// Fills the record with the catalogue and an empty fleet; keeps the home
// coordinates and the bytes after each name.
void InitFleet(TFleet& fleet);

// A kind's catalogue values as the record holds them: as InitFleet writes
// them, or (switched) as SetShipCount sets them once the drive levels reach
// the kind's switch (small cargo: impulse 5, bomber: hyperspace 8; the other
// kinds have none and give the same values).
struct TCatalogueValues {
    std::int32_t consumption, baseSpeed, capacity;
    friend bool operator==(const TCatalogueValues&, const TCatalogueValues&) = default;
};
TCatalogueValues CatalogueValues(int kind, bool switched);
// True when the record's drive levels reach the kind's switch.
bool DriveSwitched(const TFleet& fleet, int kind);

// Sets the count of one kind and recomputes its speed and cargo total, the
// fleet speed and the fleet's cargo total. Throws EIntOverflow/ERangeError.
void SetShipCount(TFleet& fleet, int kind, std::int32_t count);

// The most ships of one kind the current rules take: today's fleets count
// hundreds of thousands.
constexpr std::int32_t kMaxCurrentShips = 1'000'000'000;

// SetShipCount under the rules in force. The classic rules are SetShipCount
// itself, 32-bit checked. Under the current rules the count is 0 to
// kMaxCurrentShips (ERangeError otherwise) and the cargo totals are worked
// out in 64 bits (CargoTotal, FleetCargo); the record's 32-bit TotalCapacity
// and FleetCapacity hold them where they fit and 2147483647 where they do
// not.
void SetShipCount(TFleet& fleet, int kind, std::int32_t count, TRules rules);

// Count x Capacity of one kind of the record, and their sum over the twelve
// kinds, in 64 bits.
std::int64_t CargoTotal(const TFleet& fleet, int kind);
std::int64_t FleetCargo(const TFleet& fleet);

double CombustionFactor(std::int32_t level);
double ImpulseFactor(std::int32_t level);
double HyperspaceFactor(std::int32_t level);
// The factor of the drive at the fleet's level of it.
double DriveFactor(const TFleet& fleet, TDrive drive);
