#pragma once
// The fleet file: a sequence of whole fleet records (TFleet, Interfaccia.h)
// with no header. flotta.dat and the user's .flt files have this form.

#include "flight/Errors.h"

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
// write, when one of them is not 0; it is read from the bytes after the last
// whole record, and without it (a classic file, a missing file) every count
// is 0. The classic reading above ignores the block.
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
};

// The English words of a fault, as what() of EBadFleetFile holds them.
std::string FleetFileFaultText(TFleetFileFault fault);

// A file that is read as a fleet but holds none; the message says why.
// Front ends that speak the player's language tell the fault in its words
// (localisation/Messages.h).
class EBadFleetFile : public EKestrovia {
  public:
    using EKestrovia::EKestrovia;
    explicit EBadFleetFile(TFleetFileFault fault)
        : EKestrovia(FleetFileFaultText(fault)), m_fault(fault) {}
    const std::optional<TFleetFileFault>& Fault() const { return m_fault; }

  private:
    std::optional<TFleetFileFault> m_fault;
};

// Reads the fleet file the window keeps or the player loads, refusing what
// cannot be a fleet: a file shorter than one record, a last record that the
// program never writes (a ship kind without speed, a negative count or
// level), or a new kinds' block that is cut short or holds a negative count.
// False for a missing file, which gives the catalogue as LoadFleet does.
// Throws EBadFleetFile or EInOutError; fleet and newShips stay as they were
// on every failure.
bool LoadFleetFile(TFleet& fleet, TNewShips& newShips, const std::string& fileName);

// Moves a fleet file that could not be used out of the way, so that a save
// does not replace it: it becomes fileName + ".bad" (".bad2", ".bad3", ...
// when that name is taken). Gives the new name; throws EInOutError.
std::string KeepDamagedFile(const std::string& fileName);
