#pragma once
// The fleet file: a sequence of whole fleet records (TFleet, Interfaccia.h)
// with no header. flotta.dat and the user's .flt files have this form.

#include <string>

struct TFleet;

// Writes exactly one record. The file is replaced atomically: a failed save
// leaves the previous file as it was; links, permissions, owner and group stay
// (see ReplaceFileContent in FileIo.h). Throws EInOutError.
void SaveFleet(const TFleet& fleet, const std::string& fileName);

// Reads every whole record of the file and keeps the last; a missing file
// gives the catalogue (InitFleet) and keeps the home coordinates. Showing the
// record is the caller's job. Throws EInOutError, also when the name cannot
// be looked up or leads to something other than a regular file.
void LoadFleet(TFleet& fleet, const std::string& fileName);
