#include "UpdateSettings.h"

#include "Endpoints.h"
#include "localisation/IniFile.h"
#include "net/Download.h"
#include "Update.h"

#include <QUrl>

namespace {
const char Section[] = "Update";

// The key's value when it is a web address, else fallback.
QString ReadAddress(const TIniFile& ini, const char* key, const QString& fallback) {
    const QString value =
        QString::fromStdString(ini.ReadString(Section, key, fallback.toStdString()));
    return net::IsWebAddress(value) ? value : fallback;
}
} // namespace

TUpdateSettings DefaultUpdateSettings() {
    return {QString::fromLatin1(endpoints::VersionPageUrl),
            QString::fromLatin1(endpoints::HitCounterUrl),
            QString::fromLatin1(endpoints::DownloadPageUrl),
            QString::fromLatin1(endpoints::VersionPageHint)};
}

TUpdateSettings ReadUpdateSettings(const QString& iniPath) {
    return ReadUpdateSettings(TIniFile::Load(iniPath.toStdString()));
}

TUpdateSettings ReadUpdateSettings(const TIniFile& ini) {
    const TUpdateSettings defaults = DefaultUpdateSettings();
    TUpdateSettings settings;
    settings.VersionPage = ReadAddress(ini, "VersionPage", defaults.VersionPage);
    settings.HitCounter = ReadAddress(ini, "HitCounter", defaults.HitCounter);
    settings.DownloadPage = ReadAddress(ini, "DownloadPage", defaults.DownloadPage);
    settings.VersionPageHint = QString::fromStdString(
        ini.ReadString(Section, "VersionPageHint", defaults.VersionPageHint.toStdString()));
    return settings;
}

void ApplyUpdateSettings(TUpdate& window, const TUpdateSettings& settings) {
    window.setVersionPageUrl(QUrl(settings.VersionPage));
    window.setHitCounterUrl(QUrl(settings.HitCounter));
    window.setVersionPageHint(settings.VersionPageHint);
}
