#pragma once
// The game's public universe documents (players.xml, universe.xml,
// alliances.xml) read with Qt's XML reader into the universe map (see
// flight/UniverseMap.h). As for the server data, a document type declaration
// is refused (so no entity is ever expanded), and so are entity references,
// documents above kMaxMapDocumentSize bytes and elements nested deeper than
// kMaxMapDepth.

#include "flight/UniverseMap.h"

#include <atomic>
#include <string>
#include <string_view>

// Reads one document into its part of `map`; the rest of `map` stays. Throws
// EKestrovia "<file>: <why>"; `map` is unchanged then. A set `cancel` stops
// the reading with the message "<file>: cancelled".
void ReadMapDocument(TMapDocument kind, std::string_view document, TUniverseMap& map,
                     const std::atomic<bool>* cancel = nullptr);

// The map of a folder that holds the downloaded documents: universe.xml and
// players.xml must be there, alliances.xml may be.
TUniverseMap ReadMapFolder(const std::string& folder, const std::atomic<bool>* cancel = nullptr);
