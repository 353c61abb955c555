#include "flight/NewShips.h"

#include <cstring>
#include <limits>

namespace {

constexpr char kTag[4] = {'K', 'S', 'X', '1'};
constexpr char kWideTag[4] = {'K', 'S', 'W', '1'};
constexpr std::size_t kTotalsOffset = 16;

void PutInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((u >> shift) & 0xFF);
}

void PutInt64(std::string& out, std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        out += static_cast<char>((u >> shift) & 0xFF);
}

std::int32_t GetInt32(std::string_view bytes) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(u);
}

std::int64_t GetInt64(std::string_view bytes) {
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int64_t>(u);
}

bool Fits32(std::int64_t v) {
    return v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

std::string EncodeNewShipsBlock(const TNewShips& ships) {
    if (ships.Empty())
        return {};
    std::string block(kTag, sizeof kTag);
    for (std::int32_t count : ships.Counts)
        PutInt32(block, count);
    return block;
}

bool NeedsWideBlock(const TFleet& fleet) {
    for (int kind = 1; kind <= kShipKinds; ++kind)
        if (!Fits32(CargoTotal(fleet, kind)))
            return true;
    return !Fits32(FleetCargo(fleet));
}

std::string EncodeShipsBlock(const TFleet& fleet, const TNewShips& ships) {
    if (!NeedsWideBlock(fleet))
        return EncodeNewShipsBlock(ships);
    std::string block(kWideTag, sizeof kWideTag);
    for (std::int32_t count : ships.Counts)
        PutInt32(block, count);
    for (int kind = 1; kind <= kShipKinds; ++kind)
        PutInt64(block, CargoTotal(fleet, kind));
    PutInt64(block, FleetCargo(fleet));
    return block;
}

int ShipsBlockKind(std::string_view tail) {
    if (tail.size() < sizeof kTag)
        return 0;
    if (std::memcmp(tail.data(), kTag, sizeof kTag) == 0)
        return 1;
    return std::memcmp(tail.data(), kWideTag, sizeof kWideTag) == 0 ? 2 : 0;
}

TWideTotals DecodeWideTotals(std::string_view block) {
    TWideTotals wide;
    for (int kind = 1; kind <= kShipKinds; ++kind)
        wide.totals[kind - 1] = GetInt64(block.substr(kTotalsOffset + 8 * (kind - 1), 8));
    wide.sum = GetInt64(block.substr(kTotalsOffset + 8 * kShipKinds, 8));
    return wide;
}

TNewShips DecodeNewShipsBlock(std::string_view tail) {
    TNewShips ships;
    const int kind = ShipsBlockKind(tail);
    if (kind == 0 || tail.size() < (kind == 1 ? kNewShipsBlockSize : kWideShipsBlockSize))
        return ships;
    for (std::size_t i = 0; i < std::size(ships.Counts); ++i)
        ships.Counts[i] = GetInt32(tail.substr(sizeof kTag + 4 * i, 4));
    return ships;
}
