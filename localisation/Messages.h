#pragma once
// The core's messages in the player's language: the faults that the core
// carries in its errors, worded from a text table. The errors' own what()
// keeps the English words, for the command line and its scripts.

#include "flight/FleetFile.h"
#include "flight/ServerFields.h"
#include "flight/UniverseSettings.h"
#include "localisation/Lingua.h"

#include <exception>
#include <string>
#include <string_view>

// Why a file read as a fleet holds none, e.g. "è più corto di un record di
// flotta (3396 byte)"; what() for a refusal without a fault of its own.
std::string FleetFileFaultText(const TLingua& texts, const EBadFleetFile& e);

// What is wrong with a setting's text, e.g. "0 è fuori dall'intervallo (da 1
// a 99)", without the setting's name.
std::string SettingFaultText(const TLingua& texts, const EUniverseSetting& e);

// A refused setting named as the player sees it: "<name>: <fault>", the name
// without the colon a caption may end in; by default the setting's caption.
std::string SettingProblemText(const TLingua& texts, std::string_view name,
                               const EUniverseSetting& e);
std::string SettingProblemText(const TLingua& texts, const EUniverseSetting& e);

// A server-data element that its setting refuses, as it follows a sentence
// of the player's language that says the server data cannot be used:
// "<galaxies>: 0 è fuori dall'intervallo (da 1 a 99)".
std::string ServerDataFaultText(const TLingua& texts, const EServerDataSetting& e);

// The reason of any error as the player reads it: the three above for their
// errors, a name that leads to no regular file, what() for every other (the
// system's words for a failed file operation among them).
std::string ReasonText(const TLingua& texts, const std::exception& e);
