#include "AppVersion.h"

#include "KestroviaVersion.h"

QString GetVersionString() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(KESTROVIA_VERSION_MAJOR)
        .arg(KESTROVIA_VERSION_MINOR)
        .arg(KESTROVIA_VERSION_PATCH)
        .arg(KESTROVIA_VERSION_TWEAK);
}
