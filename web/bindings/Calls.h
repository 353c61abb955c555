#pragma once
// What the module's calls share: the text table of report lines, the guard
// that turns any exception into {"ok":false,"message":...}, and the readers
// of their JSON inputs. The planner calls are in Plans.cpp.

#include "web/bindings/JsonText.h"

#include "flight/Universe.h"
#include "localisation/Lingua.h"

#include <exception>
#include <string>
#include <vector>

namespace web {

// The text table of report lines, set by setLanguage.
TLingua& CurrentTexts();

std::string Failure(const std::string& message);

// Runs a call; any exception becomes {"ok":false,"message":...}.
template <class F> std::string Guarded(F f) {
    try {
        return f();
    } catch (const std::exception& e) {
        return Failure(e.what());
    } catch (...) {
        return Failure("unknown error");
    }
}

// A JSON object ("" is {}); throws EKestrovia naming `what` otherwise.
TJsonValue Object(const std::string& json, const char* what);

// A universe from {key:text}, over the classic one; the first setting
// refused throws EUniverseSetting (or EKestrovia for an unknown key).
TUniverse UniverseOf(const TJsonValue& object);

// The command line's arguments from a JSON array of texts.
std::vector<std::string> Arguments(const std::string& json);

// The page's planner run: the records (the command line's JSON) and the
// report's lines with their colours.
std::string Plan(const std::string& argsJson, const std::string& universeJson);
// The whole report text and the CSV of the same inputs, made when the player
// saves them: from the last run when it had these inputs, else from a run
// of their own.
std::string ReportText(const std::string& argsJson, const std::string& universeJson);
std::string Csv(const std::string& argsJson, const std::string& universeJson);

} // namespace web
