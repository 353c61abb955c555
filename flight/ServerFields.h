#pragma once
// A game universe's settings from the values of a server-data document's
// field elements (the direct children of its root <serverData>), however the
// document was read. See serverdata/ServerData.h for the elements.

#include "flight/UniverseSettings.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kMaxServerDataSize = 1024 * 1024;
constexpr int kMaxServerDataDepth = 16;

// Element name -> its text, without the blanks around it.
using TServerFields = std::map<std::string, std::string, std::less<>>;

// True for the elements whose values are settings (element or olderElement
// of a kUniverseSettings entry).
bool IsServerDataField(std::string_view name);

// One setting that an import changes, by its key (kUniverseKeys) with its
// text before and after (UniverseSettingText).
struct TSettingChange {
    std::string key;
    std::string before;
    std::string after;
    friend bool operator==(const TSettingChange&, const TSettingChange&) = default;
};

struct TServerDataImport {
    TUniverse universe;                  // `current` with the document's settings
    std::vector<TSettingChange> changes; // in the order of kUniverseKeys
};

// Throws EKestrovia "Server data: <why>".
[[noreturn]] void RefuseServerData(const std::string& why);

// An element whose value its setting refuses: what() is "Server data:
// element <name>: " and the setting's refusal; the element and the fault are
// kept for a message in the player's language (localisation/Messages.h).
class EServerDataSetting : public EKestrovia {
  public:
    EServerDataSetting(std::string_view element, const EUniverseSetting& fault);
    const std::string& Element() const { return m_element; }
    const EUniverseSetting& Fault() const { return m_fault; }

  private:
    std::string m_element;
    EUniverseSetting m_fault;
};

// "<name>"
std::string ServerDataElement(std::string_view name);

// The universe `current` with the fields' settings applied, and the list of
// what changes. Throws EServerDataSetting for a value that its setting
// refuses (EKestrovia "Server data: element <name>: ..." for a version that
// is none); nothing is applied then.
TServerDataImport ApplyServerFields(const TServerFields& fields, const TUniverse& current);

// "FleetSpeedWar: 1 → 2.5"
std::string ChangeText(const TSettingChange& change);
