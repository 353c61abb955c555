#include "flight/Interfaccia.h"

#include "flight/Checked.h"
#include "flight/Errors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

struct CatalogueEntry {
    const char* name;
    std::int32_t consumption;
    std::int32_t baseSpeed;
    std::int32_t capacity;
};

// Kinds 1 to 12, small cargo to death star.
constexpr CatalogueEntry kCatalogue[kShipKinds] = {
    {"Nave Cargo Piccola", 10, 5000, 5000},    {"Nave Cargo Grande", 50, 7500, 25000},
    {"Caccia Leggero", 20, 12500, 50},         {"Caccia Pesante", 75, 10000, 100},
    {"Incrociatore", 300, 15000, 800},         {"Nave Da Battaglia", 500, 10000, 1500},
    {"Nave Colonizzatrice", 1000, 2500, 7500}, {"Nave Riciclatrice", 300, 2000, 20000},
    {"Sonda Spia", 1, 100000000, 5},           {"Bombardiere", 1000, 4000, 500},
    {"Corazzata", 1000, 5000, 2000},           {"Morte Nera", 1, 100, 1000000},
};

constexpr std::int32_t kSmallCargo = 1;
constexpr std::int32_t kBomber = 10;
constexpr std::int32_t kSmallCargoImpulseLevel = 5;
constexpr std::int32_t kBomberHyperspaceLevel = 8;

std::int32_t DriveSpeed(double factor, std::int32_t baseSpeed) {
    return checked::Round(factor * baseSpeed);
}

// Step 3 of SetShipCount: the kind's speed from its drive.
void RecomputeSpeed(TFleet& fleet, int kind) {
    TShip& ship = Ship(fleet, kind);
    switch (kind) {
    case 2:
    case 3:
    case 8:
    case 9:
        ship.Speed = DriveSpeed(CombustionFactor(fleet.CombustionLevel), ship.BaseSpeed);
        break;
    case 4:
    case 5:
    case 7:
        ship.Speed = DriveSpeed(ImpulseFactor(fleet.ImpulseLevel), ship.BaseSpeed);
        break;
    case 6:
    case 11:
    case 12:
        ship.Speed = DriveSpeed(HyperspaceFactor(fleet.HyperspaceLevel), ship.BaseSpeed);
        break;
    case kSmallCargo:
        if (fleet.ImpulseLevel >= kSmallCargoImpulseLevel) {
            ship.BaseSpeed = 10000;
            ship.Consumption = 20;
            ship.Speed = DriveSpeed(ImpulseFactor(fleet.ImpulseLevel), 10000);
        } else {
            ship.BaseSpeed = 5000;
            ship.Speed = DriveSpeed(CombustionFactor(fleet.CombustionLevel), 5000);
            ship.Consumption = 10;
        }
        break;
    case kBomber:
        if (fleet.HyperspaceLevel >= kBomberHyperspaceLevel) {
            ship.BaseSpeed = 5000;
            ship.Speed = DriveSpeed(HyperspaceFactor(fleet.HyperspaceLevel), 5000);
        } else {
            ship.BaseSpeed = 4000;
            ship.Speed = DriveSpeed(ImpulseFactor(fleet.ImpulseLevel), 4000);
        }
        break;
    default:
        break;
    }
}

} // namespace

TCatalogueValues CatalogueValues(int kind, bool switched) {
    const CatalogueEntry& entry = kCatalogue[kind - 1];
    TCatalogueValues values{entry.consumption, entry.baseSpeed, entry.capacity};
    if (switched && kind == kSmallCargo)
        values = {20, 10000, entry.capacity};
    if (switched && kind == kBomber)
        values.baseSpeed = 5000;
    return values;
}

bool DriveSwitched(const TFleet& fleet, int kind) {
    if (kind == kSmallCargo)
        return fleet.ImpulseLevel >= kSmallCargoImpulseLevel;
    if (kind == kBomber)
        return fleet.HyperspaceLevel >= kBomberHyperspaceLevel;
    return false;
}

std::string ShipRecordName(const TShip& ship) {
    return std::string(reinterpret_cast<const char*>(ship.Name) + 1, ship.Name[0]);
}

void InitFleet(TFleet& fleet) {
    fleet.Reserved = 0;
    fleet.FleetSpeed = 0;
    fleet.FleetCapacity = 0;
    fleet.CombustionLevel = 0;
    fleet.ImpulseLevel = 0;
    fleet.HyperspaceLevel = 0;
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const CatalogueEntry& entry = kCatalogue[kind - 1];
        TShip& ship = Ship(fleet, kind);
        const std::size_t length = std::strlen(entry.name);
        ship.Name[0] = static_cast<std::uint8_t>(length);
        std::memcpy(ship.Name + 1, entry.name, length);
        ship.Consumption = entry.consumption;
        ship.BaseSpeed = entry.baseSpeed;
        ship.Capacity = entry.capacity;
    }
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        TShip& ship = Ship(fleet, kind);
        ship.Speed = ship.BaseSpeed;
        ship.Count = 0;
        ship.TotalCapacity = 0;
    }
}

namespace {

// Steps 3 to 5 of SetShipCount: the kind's speed and the fleet speed.
void UpdateSpeeds(TFleet& fleet, int kind, std::int32_t count) {
    TShip& ship = Ship(fleet, kind);
    RecomputeSpeed(fleet, kind);

    if (fleet.FleetSpeed == 0 || fleet.FleetSpeed >= ship.Speed)
        fleet.FleetSpeed = ship.Speed;

    if (count == 0) {
        fleet.FleetSpeed = 0;
        for (int k = 1; k <= kShipKinds; ++k) {
            const TShip& other = Ship(fleet, k);
            if ((fleet.FleetSpeed == 0 || fleet.FleetSpeed >= other.Speed) && other.Count != 0)
                fleet.FleetSpeed = other.Speed;
        }
    }
}

// A 64-bit cargo total in a 32-bit field of the record: the most it holds
// where the total is larger.
std::int32_t Saturated(std::int64_t total) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void SetShipCount(TFleet& fleet, int kind, std::int32_t count) {
    TShip& ship = Ship(fleet, kind);
    ship.Count = count;
    ship.TotalCapacity = checked::Mul(count, ship.Capacity);
    UpdateSpeeds(fleet, kind, count);

    std::int32_t capacity = 0;
    for (int k = 1; k <= kShipKinds; ++k)
        capacity = checked::Add(capacity, Ship(fleet, k).TotalCapacity);
    fleet.FleetCapacity = capacity;
}

void SetShipCount(TFleet& fleet, int kind, std::int32_t count, TRules rules) {
    if (rules == TRules::Classic) {
        SetShipCount(fleet, kind, count);
        return;
    }
    if (count < 0 || count > kMaxCurrentShips)
        throw ERangeError();
    TShip& ship = Ship(fleet, kind);
    ship.Count = count;
    ship.TotalCapacity = Saturated(CargoTotal(fleet, kind));
    UpdateSpeeds(fleet, kind, count);
    fleet.FleetCapacity = Saturated(FleetCargo(fleet));
}

std::int64_t CargoTotal(const TFleet& fleet, int kind) {
    const TShip& ship = Ship(fleet, kind);
    return checked::Mul64(ship.Count, ship.Capacity);
}

std::int64_t FleetCargo(const TFleet& fleet) {
    std::int64_t total = 0;
    for (int kind = 1; kind <= kShipKinds; ++kind)
        total = checked::Add64(total, CargoTotal(fleet, kind));
    return total;
}

double CombustionFactor(std::int32_t level) {
    return 1 + 0.1 * level;
}
double ImpulseFactor(std::int32_t level) {
    return 1 + 0.2 * level;
}
double HyperspaceFactor(std::int32_t level) {
    return 1 + 0.3 * level;
}
