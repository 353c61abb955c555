/*
 * Cuts the published version and, when it differs from the local one, the download address out of
 * a page by plain text search; ReadVersionPage checks that a key occurs before ExtractValue looks
 * for its value.
 */
#include "net/VersionPage.h"

namespace {
// A key is 15 characters: dropping p + 14 of them removes it and all before it.
constexpr qsizetype KeyTail = 14;
} // namespace

QString ExtractValue(const QString& page, QStringView key) {
    // A key at index 0 gives p = 1, and mid(15) starts right after its opening quote.
    const qsizetype index = page.indexOf(key);
    const qsizetype p = index < 0 ? 0 : index + 1;
    const QString rest = page.mid(p + KeyTail);
    const qsizetype quote = rest.indexOf(QLatin1Char('"'));
    return quote < 0 ? rest : rest.left(quote);
}

TVersionPage ReadVersionPage(const QString& page, const QString& localVersion) {
    const TVersionPage nothing{false, {}, false, {}};
    if (!page.contains(VersionKey))
        return nothing;
    TVersionPage found;
    found.published = ExtractValue(page, VersionKey);
    found.isNew = found.published != localVersion;
    if (found.isNew) {
        if (!page.contains(AddressKey))
            return nothing;
        found.address = ExtractValue(page, AddressKey);
    }
    return found;
}
