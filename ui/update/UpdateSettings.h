#pragma once
// The addresses of the version check and the download page, as kestrovia.ini
// sets them, so a packager can point them at a home of their own:
//
//   [Update]
//   VersionPage=https://...    the page the version check reads
//   HitCounter=https://...     counted after each check
//   DownloadPage=https://...   shown in the main window's title and help text
//   VersionPageHint=...        hint of the version window's page link
//
// A missing key keeps the built-in value of Endpoints.h; so does an address
// that is not an http or https address with a host.

#include <QString>

class TIniFile;
class TUpdate;

struct TUpdateSettings {
    QString VersionPage;
    QString HitCounter;
    QString DownloadPage;
    QString VersionPageHint;
};

// The built-in values.
TUpdateSettings DefaultUpdateSettings();

// The [Update] section of the ini file at iniPath over the built-in values.
TUpdateSettings ReadUpdateSettings(const QString& iniPath);
TUpdateSettings ReadUpdateSettings(const TIniFile& ini);

// The version window reads and opens the addresses of settings.
void ApplyUpdateSettings(TUpdate& window, const TUpdateSettings& settings);
