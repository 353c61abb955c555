#include "flight/FleetFile.h"

#include "flight/FileIo.h"
#include "flight/Interfaccia.h"

#include <cstring>
#include <string_view>

void SaveFleet(const TFleet& fleet, const std::string& fileName) {
    ReplaceFileContent(fileName,
                       std::string_view(reinterpret_cast<const char*>(&fleet), sizeof fleet));
}

void LoadFleet(TFleet& fleet, const std::string& fileName) {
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
    }
    file.Close();
}
