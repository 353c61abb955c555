#include "flight/FleetFile.h"

#include "flight/FileIo.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"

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
        TFleet record;
        const std::uint64_t offset = (records - 1) * sizeof(TFleet);
        if (file.ReadAt(offset, &record, sizeof record) == sizeof record)
            std::memcpy(&fleet, &record, sizeof record);
        if (newShips) {
            char tail[kNewShipsBlockSize];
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
    std::string bytes(reinterpret_cast<const char*>(&fleet), sizeof fleet);
    bytes += EncodeNewShipsBlock(newShips);
    ReplaceFileContent(fileName, bytes);
}

void LoadFleet(TFleet& fleet, TNewShips& newShips, const std::string& fileName) {
    newShips = TNewShips{};
    LoadRecord(fleet, &newShips, fileName);
}

namespace {

constexpr char kBlockTag[] = {'K', 'S', 'X', '1'};

// The record is one the program writes: every kind has a speed, no count,
// consumption, capacity or level is negative.
std::optional<TFleetFileFault> RecordFault(const TFleet& fleet) {
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const TShip& ship = Ship(fleet, kind);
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
    return ::lstat(name.c_str(), &info) == 0 || errno != ENOENT;
#endif
}

} // namespace

bool LoadFleetFile(TFleet& fleet, TNewShips& newShips, const std::string& fileName) {
    TFileReader file;
    if (!file.Open(fileName)) {
        InitFleet(fleet);
        newShips = TNewShips{};
        return false;
    }
    const std::uint64_t records = file.Size() / sizeof(TFleet);
    if (records == 0)
        throw EBadFleetFile(TFleetFileFault::TooShort);
    TFleet record;
    if (file.ReadAt((records - 1) * sizeof(TFleet), &record, sizeof record) != sizeof record)
        throw EBadFleetFile(TFleetFileFault::TooShort);
    if (const auto fault = RecordFault(record))
        throw EBadFleetFile(*fault);
    // What follows the record: nothing, a new kinds' block, or (as the
    // classic reading allows) bytes that are not a block.
    char tail[kNewShipsBlockSize + 1];
    const std::size_t read = file.ReadAt(records * sizeof(TFleet), tail, sizeof tail);
    file.Close();
    const std::string_view after(tail, read);
    TNewShips ships;
    if (after.size() >= sizeof kBlockTag &&
        std::memcmp(after.data(), kBlockTag, sizeof kBlockTag) == 0) {
        if (after.size() != kNewShipsBlockSize)
            throw EBadFleetFile(TFleetFileFault::BlockDamaged);
        ships = DecodeNewShipsBlock(after);
        for (const std::int32_t count : ships.Counts)
            if (count < 0)
                throw EBadFleetFile(TFleetFileFault::BlockNegative);
    }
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
    }
    return {};
}

std::string KeepDamagedFile(const std::string& fileName) {
    constexpr int kNames = 100;
    for (int i = 1; i <= kNames; ++i) {
        const std::string name = fileName + ".bad" + (i == 1 ? "" : std::to_string(i));
        if (NameTaken(name))
            continue;
        if (std::rename(fileName.c_str(), name.c_str()) != 0)
            throw EInOutError(errno);
        return name;
    }
    throw EInOutError(EEXIST);
}
