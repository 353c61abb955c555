#pragma once
// The fleet file: a sequence of whole fleet records (TFleet, Interfaccia.h)
// with no header. flotta.dat and the user's .flt files have this form.

#include "flight/Errors.h"

#include <cstdint>
#include <optional>
#include <string>

struct TFleet;
struct TNewShips;

// Writes exactly one record. The file is replaced atomically: a failed save
// leaves the previous file as it was; links, permissions, owner and group stay
// (see ReplaceFileContent in FileIo.h). Throws EInOutError.
void SaveFleet(const TFleet& fleet, const std::string& fileName);

// Reads every whole record of the file and keeps the last; a missing file
// gives the catalogue (InitFleet) and keeps the home coordinates. Showing the
// record is the caller's job. Throws EInOutError, also when the name cannot
// be looked up or leads to something other than a regular file.
void LoadFleet(TFleet& fleet, const std::string& fileName);

// The same with the counts of the three kinds the current rules add: their
// block (NewShips.h) is written right after the record, in the same atomic
// write, when one of them is not 0 or a cargo total needs the wide block; it
// is read from the bytes after the last whole record, and without it (a
// classic file, a missing file) every count is 0. The classic reading above
// ignores the block.
void SaveFleet(const TFleet& fleet, const TNewShips& newShips, const std::string& fileName);
void LoadFleet(TFleet& fleet, TNewShips& newShips, const std::string& fileName);

// Why a file read as a fleet holds none.
enum class TFleetFileFault {
    TooShort,         // shorter than one record
    KindWithoutSpeed, // a ship kind of the record without speed
    NegativeValue,    // a negative count, consumption or capacity
    NegativeLevel,    // a negative drive level
    BlockDamaged,     // the new kinds' block cut short
    BlockNegative,    // a negative count in the new kinds' block
    NotAFleet,        // a whole record, but not one the program writes
};

// The English words of a fault, as what() of EBadFleetFile holds them.
std::string FleetFileFaultText(TFleetFileFault fault);

// A file that is read as a fleet but holds none; the message says why.
// Front ends that speak the player's language tell the fault in its words
// (localisation/Messages.h); what() holds the English words, with what was
// found where a record is not one the program writes.
class EBadFleetFile : public EKestrovia {
  public:
    using EKestrovia::EKestrovia;
    explicit EBadFleetFile(TFleetFileFault fault, const std::string& detail = {})
        : EKestrovia(fault == TFleetFileFault::NotAFleet && !detail.empty()
                         ? FleetFileFaultText(fault) + ": " + detail
                         : FleetFileFaultText(fault)),
          m_fault(fault) {}
    const std::optional<TFleetFileFault>& Fault() const { return m_fault; }
    // The file has a whole record, but not one the program writes (another
    // kind of file, or one damaged inside).
    bool NotAFleet() const {
        return m_fault == TFleetFileFault::NotAFleet ||
               m_fault == TFleetFileFault::KindWithoutSpeed ||
               m_fault == TFleetFileFault::NegativeValue ||
               m_fault == TFleetFileFault::NegativeLevel;
    }

  private:
    std::optional<TFleetFileFault> m_fault;
};

// The home of a record the program writes: each coordinate 0 (not given, as
// at a first start) or one that some universe holds (galaxy and system
// within the largest universe's, position 1 to 15).
bool IsKeptHome(std::int32_t galaxy, std::int32_t system, std::int32_t planet);

// The record as a fleet file keeps it, so that LoadFleetFile reads it back:
// a home coordinate that IsKeptHome refuses (a planner stores the home it is
// given) becomes 0.
TFleet WithKeptHome(const TFleet& fleet);

// Why the record is not one the program writes, empty when it is: for each
// kind the catalogue's consumption, base speed and capacity (with the drive
// switches its levels give; a kind without ships may keep either, as the
// drive levels leave it), counts and levels that are not negative, and a
// home IsKeptHome takes.
std::string FleetRecordFault(const TFleet& fleet);

// Reads the fleet file the window keeps or the player loads, refusing what
// cannot be a fleet: a file shorter than one record, a last record that the
// program never writes (FleetRecordFault, NotAFleet), or a block after it
// that is cut short, holds a negative count or (the wide block) cargo totals
// that are not its record's.
// False for a missing file, which gives the catalogue as LoadFleet does.
// Throws EBadFleetFile or EInOutError; fleet and newShips stay as they were
// on every failure.
bool LoadFleetFile(TFleet& fleet, TNewShips& newShips, const std::string& fileName);

// Moves a fleet file that could not be used out of the way, so that a save
// does not replace it: it becomes fileName + ".bad" (".bad2", ".bad3", ...
// when that name is taken). Gives the new name; throws EInOutError.
std::string KeepDamagedFile(const std::string& fileName);
