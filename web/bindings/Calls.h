#pragma once
// What the bindings' source files share: the text table of setLanguage, the
// guard that turns any exception into {"ok":false,"message":...}, the JSON
// objects they read, and the calls bound in Core.cpp from other files.

#include "web/bindings/JsonText.h"

#include "flight/Universe.h"
#include "localisation/Lingua.h"

#include <exception>
#include <string>

namespace web {

// The text table of report lines and messages, set by setLanguage.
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

// The JSON object of a call's argument ("{}" when empty); throws EKestrovia
// naming `what` when it is no object.
TJsonValue Object(const std::string& json, const char* what);

// A universe from {key:text}, over the classic one; the first setting
// refused throws EUniverseSetting (or EKestrovia for an unknown key).
TUniverse UniverseOf(const TJsonValue& object);

// Fleet files (FleetFiles.cpp): a file's bytes read into the page's inputs,
// and the inputs written as a file (base64).
std::string ReadFleet(const std::string& bytes);
std::string WriteFleet(const std::string& json);

// The page's inputs checked field by field (Inputs.cpp).
std::string CheckInputs(const std::string& inputsJson, const std::string& universeJson);

} // namespace web
