// The page reads a server-data document with the browser's own XML parser and
// hands its fields to importServerFields; the core has no XML reader here, so
// the command line's --server-data is refused with a message that says so.
#include "serverdata/ServerData.h"

#include "flight/Errors.h"

TServerDataImport ImportServerData(std::string_view, const TUniverse&) {
    throw EKestrovia("Server data: documents are read by the page here; import it there");
}

TServerDataImport ImportServerDataFile(const std::string& path, const TUniverse&) {
    throw EKestrovia("Unable to read " + OneLine(path) + ": server-data files are read by the page here");
}
