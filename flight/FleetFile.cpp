/*
 * Stores a fleet as the raw bytes of one TFleet, optionally followed by an encoded ships block,
 * and reads it back from the last whole record of a file. There are two ways in: LoadFleet takes
 * what it finds, while LoadFleetFile checks the record, then the block, and fills the caller's
 * objects only when both pass. The checks compare the record with the catalogue values, the drive
 * levels and the cargo totals. Since the bytes are the struct itself, a change to the layout of
 * TFleet changes the file format.
 */
#include "flight/FleetFile.h"

#include "flight/FileIo.h"
#include "flight/IntText.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"
#include "flight/UniverseSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Reads the last whole record into fleet and, when asked, the new kinds'
// block that follows it.
void LoadRecord(TFleet& fleet, TNewShips* newShips, const std::string& fileName) {
    TFileReader file;
    if (!file.Open(fileName)) {
        InitFleet(fleet);
        return;
    }
    // Only the last whole record counts; what follows it is ignored.
    const std::uint64_t records = file.Size() / sizeof(TFleet);
    if (records > 0) {
        // Read into a local first, so that a short read leaves fleet as it was. A file with no
        // whole record does not change fleet either.
        TFleet record;
        const std::uint64_t offset = (records - 1) * sizeof(TFleet);
        if (file.ReadAt(offset, &record, sizeof record) == sizeof record)
            std::memcpy(&fleet, &record, sizeof record);
        if (newShips) {
            char tail[kWideShipsBlockSize];
            // The decoder gets only the bytes really read, so at the end of the file its view is
            // shorter than the buffer or empty.
            const std::size_t read = file.ReadAt(records * sizeof(TFleet), tail, sizeof tail);
            *newShips = DecodeNewShipsBlock(std::string_view(tail, read));
        }
    }
    file.Close();
}

} // namespace

void SaveFleet(const TFleet& fleet, const std::string& fileName) {
    ReplaceFileContent(fileName,
                       std::string_view(reinterpret_cast<const char*>(&fleet), sizeof fleet));
}

void LoadFleet(TFleet& fleet, const std::string& fileName) {
    LoadRecord(fleet, nullptr, fileName);
}

void SaveFleet(const TFleet& fleet, const TNewShips& newShips, const std::string& fileName) {
    // Record and block go out in one call because ReplaceFileContent replaces the whole content; a
    // second call would leave only the block.
    std::string bytes(reinterpret_cast<const char*>(&fleet), sizeof fleet);
    bytes += EncodeShipsBlock(fleet, newShips);
    ReplaceFileContent(fileName, bytes);
}

void LoadFleet(TFleet& fleet, TNewShips& newShips, const std::string& fileName) {
    // Cleared first, because LoadRecord returns without touching newShips when the file is missing
    // or has no whole record.
    newShips = TNewShips{};
    LoadRecord(fleet, &newShips, fileName);
}

namespace {

std::string KindFault(int kind, const char* what, std::int32_t value) {
    return "ship kind " + Dec(kind) + " has the " + what + " " + Dec(value) +
           ", which is not the catalogue's";
}

std::int32_t LargestOf(std::string_view key) {
    // The result is dereferenced without a test, so key must name an existing universe setting.
    return static_cast<std::int32_t>(FindUniverseSetting(key)->high);
}

// The block after the record, when there is one: refused when cut short or
// not the program's.
void CheckBlock(const TFleet& record, std::string_view after, TNewShips& ships) {
    const int kind = ShipsBlockKind(after);
    if (kind == 0)
        return; // as the classic reading allows, bytes that are not a block
    // The size must match exactly, so surplus bytes are refused like missing ones.
    if (after.size() != (kind == 1 ? kNewShipsBlockSize : kWideShipsBlockSize))
        throw EBadFleetFile(TFleetFileFault::BlockDamaged);
    ships = DecodeNewShipsBlock(after);
    for (const std::int32_t count : ships.Counts)
        if (count < 0)
            throw EBadFleetFile(TFleetFileFault::BlockNegative);
    if (kind != 2)
        return;
    // Only the wide block carries cargo totals. Comparing them with the totals computed from the
    // record ties the block to that record. Kinds count from 1 and the array from 0, so kind 1 is
    // checked against totals[0].
    const TWideTotals wide = DecodeWideTotals(after);
    bool same = wide.sum == FleetCargo(record);
    for (int k = 1; k <= kShipKinds; ++k)
        same = same && wide.totals[k - 1] == CargoTotal(record, k);
    if (!same)
        throw EBadFleetFile(TFleetFileFault::NotAFleet,
                            "the cargo totals after its fleet record are not its record's");
}

// The record is one the program writes: every kind has a speed, no count,
// consumption, capacity or level is negative.
std::optional<TFleetFileFault> RecordFault(const TFleet& fleet) {
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const TShip& ship = Ship(fleet, kind);
        // A speed of 0 is refused too, while the other values may be 0.
        if (ship.BaseSpeed <= 0)
            return TFleetFileFault::KindWithoutSpeed;
        if (ship.Count < 0 || ship.Consumption < 0 || ship.Capacity < 0)
            return TFleetFileFault::NegativeValue;
    }
    if (fleet.CombustionLevel < 0 || fleet.ImpulseLevel < 0 || fleet.HyperspaceLevel < 0)
        return TFleetFileFault::NegativeLevel;
    return std::nullopt;
}

bool NameTaken(const std::string& name) {
#ifdef _WIN32
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
#else
    struct stat info {};
    // lstat looks at the link itself, so a link that leads nowhere still counts as taken. An error
    // other than ENOENT counts as taken as well, since rename would replace whatever holds the
    // name.
    return ::lstat(name.c_str(), &info) == 0 || errno != ENOENT;
#endif
}

// A coordinate of a kept home: 0 (not given) or one of some universe.
bool IsKeptCoordinate(std::int32_t value, std::int32_t largest) {
    return value >= 0 && value <= largest;
}

} // namespace

bool IsKeptHome(std::int32_t galaxy, std::int32_t system, std::int32_t planet) {
    return IsKeptCoordinate(galaxy, LargestOf("Galaxies")) &&
           IsKeptCoordinate(system, LargestOf("Systems")) &&
           IsKeptCoordinate(planet, kClassicPlanets);
}

TFleet WithKeptHome(const TFleet& fleet) {
    TFleet record = fleet;
    // Each coordinate is judged alone: a home whose galaxy and system are in range but whose
    // position is 16 keeps the first two and gets position 0.
    const auto keep = [](std::int32_t& value, std::int32_t largest) {
        if (!IsKeptCoordinate(value, largest))
            value = 0;
    };
    keep(record.HomeGalaxy, LargestOf("Galaxies"));
    keep(record.HomeSystem, LargestOf("Systems"));
    keep(record.HomePlanet, kClassicPlanets);
    return record;
}

std::string FleetRecordFault(const TFleet& fleet) {
    if (fleet.CombustionLevel < 0 || fleet.ImpulseLevel < 0 || fleet.HyperspaceLevel < 0)
        return "it has a negative drive level";
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const TShip& ship = Ship(fleet, kind);
        if (ship.Count < 0)
            return "ship kind " + Dec(kind) + " has a negative count";
        // The three values must stand in the order TCatalogueValues declares them, or the
        // comparisons below mix them up.
        const TCatalogueValues held{ship.Consumption, ship.BaseSpeed, ship.Capacity};
        // The levels change a kind's values when its count is set; a kind
        // without ships keeps those of its last count. A count set before the
        // levels leaves the values InitFleet wrote.
        const TCatalogueValues initial = CatalogueValues(kind, false);
        // With ships, the switched values pass only if DriveSwitched agrees; with a count of 0
        // they pass whatever the levels are.
        const bool switched =
            (ship.Count == 0 || DriveSwitched(fleet, kind)) && held == CatalogueValues(kind, true);
        if (held == initial || switched)
            continue;
        // The record is already refused here; the rest only picks the words. Capacity is named
        // first, then a full set of switched values, then the speed.
        const TCatalogueValues other = CatalogueValues(kind, true);
        if (ship.Capacity != initial.capacity)
            return KindFault(kind, "capacity", ship.Capacity);
        if (held == other)
            return "ship kind " + Dec(kind) + " has the values of a drive its levels do not give";
        if (ship.BaseSpeed != initial.baseSpeed && ship.BaseSpeed != other.baseSpeed)
            return KindFault(kind, "base speed", ship.BaseSpeed);
        // Capacity and speed are known by now, so consumption remains. A mix ends here too, such
        // as the initial speed with the switched consumption.
        return KindFault(kind, "consumption", ship.Consumption);
    }
    if (!IsKeptHome(fleet.HomeGalaxy, fleet.HomeSystem, fleet.HomePlanet))
        return "its home " + Dec(fleet.HomeGalaxy) + ":" + Dec(fleet.HomeSystem) + ":" +
               Dec(fleet.HomePlanet) + " lies in no universe";
    return {};
}

bool LoadFleetFile(TFleet& fleet, TNewShips& newShips, const std::string& fileName) {
    TFileReader file;
    if (!file.Open(fileName)) {
        InitFleet(fleet);
        newShips = TNewShips{};
        return false;
    }
    const std::uint64_t records = file.Size() / sizeof(TFleet);
    // Also guards the unsigned subtraction below, which would wrap for 0 records.
    if (records == 0)
        throw EBadFleetFile(TFleetFileFault::TooShort);
    TFleet record;
    if (file.ReadAt((records - 1) * sizeof(TFleet), &record, sizeof record) != sizeof record)
        throw EBadFleetFile(TFleetFileFault::TooShort);
    // The plain faults first, with words of their own; then whether the
    // program could have written the record at all.
    if (const auto fault = RecordFault(record))
        throw EBadFleetFile(*fault);
    // RecordFault has already refused negative counts and levels, so a detail found here concerns
    // catalogue values or the home.
    if (const std::string detail = FleetRecordFault(record); !detail.empty())
        throw EBadFleetFile(TFleetFileFault::NotAFleet, detail);
    // What follows the record: nothing, a block, or (as the classic reading
    // allows) bytes that are not a block.
    char tail[kWideShipsBlockSize + 1];
    // The buffer is one byte larger than the wide block, so that CheckBlock can notice bytes after
    // it.
    const std::size_t read = file.ReadAt(records * sizeof(TFleet), tail, sizeof tail);
    file.Close();
    TNewShips ships;
    CheckBlock(record, std::string_view(tail, read), ships);
    // The caller's objects are written only after the last check that can throw. When no block
    // follows, ships still has its initial values.
    std::memcpy(&fleet, &record, sizeof record);
    newShips = ships;
    return true;
}

std::string FleetFileFaultText(TFleetFileFault fault) {
    switch (fault) {
    case TFleetFileFault::TooShort:
        return "it is shorter than one fleet record (" + std::to_string(sizeof(TFleet)) + " bytes)";
    case TFleetFileFault::KindWithoutSpeed:
        return "its fleet record has a ship kind without speed";
    case TFleetFileFault::NegativeValue:
        return "its fleet record has a negative count, consumption or capacity";
    case TFleetFileFault::NegativeLevel:
        return "its fleet record has a negative drive level";
    case TFleetFileFault::BlockDamaged:
        return "the block of the new ship kinds after its fleet record is damaged";
    case TFleetFileFault::BlockNegative:
        return "the block of the new ship kinds after its fleet record holds a negative count";
    case TFleetFileFault::NotAFleet:
        return "its fleet record is not one Kestrovia writes";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

std::string KeepDamagedFile(const std::string& fileName) {
    constexpr int kNames = 100;
    for (int i = 1; i <= kNames; ++i) {
        // The first try has no number: i = 1 gives ".bad", i = 2 gives ".bad2", and the last try
        // is ".bad100".
        const std::string name = fileName + ".bad" + (i == 1 ? "" : std::to_string(i));
        if (NameTaken(name))
            continue;
        if (std::rename(fileName.c_str(), name.c_str()) != 0)
            throw EInOutError(errno);
        return name;
    }
    // All hundred names are taken; the damaged file stays under its own name.
    throw EInOutError(EEXIST);
}
