#pragma once
// The fleet file: a sequence of whole fleet records (TFleet, Interfaccia.h)
// with no header. flotta.dat and the user's .flt files have this form.

#include "flight/Errors.h"

#include <cstdint>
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

// A file that is read as a fleet but holds none; the message says why.
// NotAFleet: the file has a whole record, but not one the program writes
// (another kind of file, or one damaged inside).
class EBadFleetFile : public EKestrovia {
  public:
    explicit EBadFleetFile(const std::string& message, bool notAFleet = false)
        : EKestrovia(message), m_notAFleet(notAFleet) {}
    bool NotAFleet() const { return m_notAFleet; }

  private:
    bool m_notAFleet;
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
