#include "UniverseForm.h"

#include "flight/Errors.h"

TUniverseImport ReadServerDataDocument(const std::string&, const TUniverse&) {
    throw EKestrovia("Server data cannot be read by this build");
}
