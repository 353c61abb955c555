#pragma once
// The three ship kinds the current rules add (13 battlecruiser, 14 reaper,
// 15 pathfinder), which the 3396-byte record has no room for, and the small
// tagged block that carries their counts after the record in a fleet file.
//
// The block: the four bytes "KSX1", then the three counts as 32-bit signed
// little-endian integers, 16 bytes in all. Being shorter than a record, it is
// ignored by the classic reading, which takes whole records only.
//
// The current rules' large fleets have cargo totals beyond the record's
// 32-bit fields, which then hold 2147483647 (SetShipCount with the rules).
// Their file carries the wide block instead: "KSW1", the three counts as
// above, then the twelve kinds' Count x Capacity and their sum as 64-bit
// signed little-endian integers, 120 bytes in all; a classic reader still
// reads the whole record before it.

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
constexpr std::size_t kWideShipsBlockSize = 120;
// The block's layout is part of the file format: one kind more wants a block
// with a tag of its own.
static_assert(kNewShipsBlockSize == 4 + 4 * (kAllShipKinds - kShipKinds));
static_assert(kNewShipsBlockSize < kFleetRecordSize);
static_assert(kWideShipsBlockSize < kFleetRecordSize);

// The block for these counts; the empty text when every count is 0, so that a
// fleet without the new kinds is written exactly as the classic file.
std::string EncodeNewShipsBlock(const TNewShips& ships);

// What follows the record in a fleet file: the wide block when a cargo
// total of the record does not fit 32 bits, else EncodeNewShipsBlock.
std::string EncodeShipsBlock(const TFleet& fleet, const TNewShips& ships);

// True when a cargo total of the record (or their sum) is beyond 32 bits.
bool NeedsWideBlock(const TFleet& fleet);

// The counts from the bytes after the last whole record of a fleet file; all
// 0 when they do not begin with a whole block of either kind (a classic
// file).
TNewShips DecodeNewShipsBlock(std::string_view tail);

// The block's tag at the start of these bytes: 1 for the new kinds' block, 2
// for the wide one, 0 for none.
int ShipsBlockKind(std::string_view tail);

// The cargo totals of a whole wide block, kinds 1 to 12, then their sum.
struct TWideTotals {
    std::int64_t totals[kShipKinds] = {};
    std::int64_t sum = 0;
};
TWideTotals DecodeWideTotals(std::string_view block);
