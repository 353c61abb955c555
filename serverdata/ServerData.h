#pragma once
// A game universe's own settings, from the server-data document it publishes
// (serverData.xml). Only the universe's settings are read; the player's class,
// alliance class and lifeform bonuses stay as the player set them.
//
// Elements read (direct children of the root <serverData>):
//   speedFleetPeaceful, speedFleetWar, speedFleetHolding   fleet speed factors
//   speedFleet                 older documents: sets all three (the three
//                              elements above win where present)
//   globalDeuteriumSaveFactor  deuterium factor
//   galaxies, systems          size of the universe
//   donutGalaxy, donutSystem   0 or 1
//   minerBonusFasterTradingShips   Collector's cargo-ship speed bonus
//   warriorBonusFasterCombatShips  General's combat-ship speed bonus
//   warriorBonusFasterRecyclers    General's recycler speed bonus
//   warriorBonusFuelConsumption    General's deuterium saving
//   warriorBonusFleetHalfSpeed     General's 5 % speed steps, 0 or 1
//   version                    the game version; below 7 the classic rules,
//                              else the current ones
// The four bonus values are fractions (1 is 100 %). Other elements are
// ignored. A document type declaration is refused (so no entity is ever
// expanded), as are documents above kMaxServerDataSize bytes and elements
// nested deeper than kMaxServerDataDepth.

#include "flight/ServerFields.h"

#include <string>
#include <string_view>

// The universe `current` with the settings of the document applied, and the
// list of what changes. Throws EKestrovia with a message beginning
// "Server data: " that names the element at fault (or says why the document
// is not server data); nothing is applied then.
TServerDataImport ImportServerData(std::string_view document, const TUniverse& current);

// The same for a file. A file that cannot be read, or is larger than
// kMaxServerDataSize, throws EKestrovia naming the file.
TServerDataImport ImportServerDataFile(const std::string& path, const TUniverse& current);

