#include "flight/FleetFile.h"

#include "flight/FileIo.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"

#include <cstring>
#include <string_view>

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
