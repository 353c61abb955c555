#pragma once
// The three ship kinds the current rules add (13 battlecruiser, 14 reaper,
// 15 pathfinder), which the 3396-byte record has no room for, and the small
// tagged block that carries their counts after the record in a fleet file.
//
// The block: the four bytes "KSX1", then the three counts as 32-bit signed
// little-endian integers, 16 bytes in all. Being shorter than a record, it is
// ignored by the classic reading, which takes whole records only.

#include "flight/Interfaccia.h"
#include "flight/Universe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TNewShips {
    std::int32_t Counts[kAllShipKinds - kShipKinds] = {};
    std::int32_t& Count(int kind) { return Counts[kind - kShipKinds - 1]; }
    std::int32_t Count(int kind) const { return Counts[kind - kShipKinds - 1]; }
    bool Empty() const { return *this == TNewShips{}; }
    friend bool operator==(const TNewShips&, const TNewShips&) = default;
};

constexpr std::size_t kNewShipsBlockSize = 16;
// The block's layout is part of the file format: one kind more wants a block
// with a tag of its own.
static_assert(kNewShipsBlockSize == 4 + 4 * (kAllShipKinds - kShipKinds));
static_assert(kNewShipsBlockSize < kFleetRecordSize);

// The block for these counts; the empty text when every count is 0, so that a
// fleet without the new kinds is written exactly as the classic file.
std::string EncodeNewShipsBlock(const TNewShips& ships);

// The counts from the bytes after the last whole record of a fleet file; all
// 0 when they do not begin with a block (a classic file).
TNewShips DecodeNewShipsBlock(std::string_view tail);
