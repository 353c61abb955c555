#include "flight/NewShips.h"

#include <cstring>

namespace {

constexpr char kTag[4] = {'K', 'S', 'X', '1'};

void PutInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((u >> shift) & 0xFF);
}

std::int32_t GetInt32(std::string_view bytes) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(u);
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

TNewShips DecodeNewShipsBlock(std::string_view tail) {
    TNewShips ships;
    if (tail.size() < kNewShipsBlockSize || std::memcmp(tail.data(), kTag, sizeof kTag) != 0)
        return ships;
    for (std::size_t i = 0; i < std::size(ships.Counts); ++i)
        ships.Counts[i] = GetInt32(tail.substr(sizeof kTag + 4 * i, 4));
    return ships;
}
