// The page reads the universe's documents with the browser's own XML parser;
// the core has no XML reader here, so the command line's --map is refused
// with a message that says so.
#include "serverdata/MapXml.h"

#include "flight/Errors.h"

void ReadMapDocument(TMapDocument kind, std::string_view, TUniverseMap&, const std::atomic<bool>*) {
    throw EKestrovia(std::string(MapDocumentFile(kind)) + ": documents are read by the page here");
}

TUniverseMap ReadMapFolder(const std::string& folder, const std::atomic<bool>*) {
    throw EKestrovia("Unable to read " + OneLine(folder) + ": map files are read by the page here");
}
