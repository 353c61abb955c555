#include "UniverseForm.h"

#include "serverdata/ServerData.h"

TUniverseImport ReadServerDataDocument(const std::string& document, const TUniverse& current) {
    const TServerDataImport imported = ImportServerData(document, current);
    TUniverseImport result{imported.universe, {}};
    for (const TSettingChange& change : imported.changes)
        result.changedKeys.push_back(change.key);
    return result;
}
