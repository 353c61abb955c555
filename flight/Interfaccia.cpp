#include "flight/Interfaccia.h"

#include "flight/Checked.h"
#include "flight/Errors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

std::int32_t DriveSpeed(double factor, std::int32_t baseSpeed) {
    return checked::Round(factor * baseSpeed);
}

// Step 3 of SetShipCount: the kind's speed from its drive. A kind that
// changes drive takes the base speed of the drive it flies with, and the
// consumption too where the switch changes it; any other kind keeps the base
// speed and consumption of its record.
void RecomputeSpeed(TFleet& fleet, int kind) {
    TShip& ship = Ship(fleet, kind);
    const TKindDrive d = KindDrive(fleet, kind, TRules::Classic);
    if (!HasDriveSwitch(kind, TRules::Classic)) {
        ship.Speed = DriveSpeed(DriveFactor(fleet, d.drive), ship.BaseSpeed);
        return;
    }
    ship.BaseSpeed = d.baseSpeed;
    const bool consumption = SwitchesConsumption(kind, TRules::Classic);
    if (d.switched && consumption)
        ship.Consumption = d.consumption;
    ship.Speed = DriveSpeed(DriveFactor(fleet, d.drive), d.baseSpeed);
    if (!d.switched && consumption)
        ship.Consumption = d.consumption;
}

} // namespace

TCatalogueValues CatalogueValues(int kind, bool switched) {
    const TShipKind& row = ShipKindRow(kind);
    TCatalogueValues values{row.classic.consumption, row.classic.baseSpeed, row.classic.capacity};
    if (!switched)
        return values;
    for (const TDriveSwitch& s : row.switches)
        if (s.level != 0 && s.rules == TRules::Classic) {
            values.baseSpeed = s.baseSpeed;
            if (s.consumption != 0)
                values.consumption = s.consumption;
            break;
        }
    return values;
}

bool DriveSwitched(const TFleet& fleet, int kind) {
    return KindDrive(fleet, kind, TRules::Classic).switched;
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
        const TShipKind& row = ShipKindRow(kind);
        TShip& ship = Ship(fleet, kind);
        const std::size_t length = row.name.size();
        ship.Name[0] = static_cast<std::uint8_t>(length);
        std::memcpy(ship.Name + 1, row.name.data(), length);
        ship.Consumption = row.classic.consumption;
        ship.BaseSpeed = row.classic.baseSpeed;
        ship.Capacity = row.classic.capacity;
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

double DriveFactor(const TFleet& fleet, TDrive drive) {
    switch (drive) {
    case TDrive::Impulse:
        return ImpulseFactor(fleet.ImpulseLevel);
    case TDrive::Hyperspace:
        return HyperspaceFactor(fleet.HyperspaceLevel);
    case TDrive::Combustion:
        break;
    }
    return CombustionFactor(fleet.CombustionLevel);
}
