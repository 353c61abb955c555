/*
 * Settles where the fleet, the configuration and the languages live by looking at the disk at the
 * time of the call. An installed layout is tried first, then a program folder that takes files,
 * then the user's data folder; the first that fits wins. Deciding does not create the data folder:
 * MakeDataFolder does, and must have succeeded before a file can be written to a folder that was
 * missing.
 */
#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

// Where an installation keeps the language files: relative to the folder of
// the installed executable, and the full path of the configured installation.
#ifndef KESTROVIA_INSTALLED_LANG_RELATIVE
#define KESTROVIA_INSTALLED_LANG_RELATIVE "../share/kestrovia/lang"
#endif
#ifndef KESTROVIA_INSTALLED_LANG_DIR
#define KESTROVIA_INSTALLED_LANG_DIR "/usr/local/share/kestrovia/lang"
#endif

namespace {
const QString FleetDataFile = QStringLiteral("flotta.dat");
const QString ConfigurationFile = QStringLiteral("kestrovia.ini");
const QString LanguageFolderName = QStringLiteral("lang");

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}
} // namespace

QString TDataFolders::FleetDataPath() const {
    return QDir(Data).filePath(FleetDataFile);
}

QString TDataFolders::ConfigurationPath() const {
    return QDir(Data).filePath(ConfigurationFile);
}

bool TDataFolders::MakeDataFolder() const {
    // The program's own folder is there already: the program runs from it.
    return BesideProgram || QDir().mkpath(Data);
}

bool IsWritableFolder(const QString& folder) {
    if (!IsFolder(folder))
        return false;
    // Qt replaces the XXXXXX with a unique part, so the probe hits no existing file, and removes
    // the file when the probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrovia-XXXXXX")));
    return probe.open();
}

// With the default relative path, "/opt/k/bin" gives "/opt/k/share/kestrovia/lang"; cleanPath
// resolves the ".." as text, whether or not the folder exists.
QString InstalledLanguageFolder(const QString& programFolder) {
    return QDir::cleanPath(QDir(QDir(programFolder).absolutePath())
                               .filePath(QStringLiteral(KESTROVIA_INSTALLED_LANG_RELATIVE)));
}

QString InstalledLanguageFolder() {
    return QStringLiteral(KESTROVIA_INSTALLED_LANG_DIR);
}

TDataFolders FoldersBesideProgram(const QString& programFolder) {
    const QString folder = QDir(programFolder).absolutePath();
    return {folder, QDir(folder).filePath(LanguageFolderName), true};
}

TDataFolders DecideDataFolders(const QString& programFolder, const QString& userDataFolder) {
    const QDir program(QDir(programFolder).absolutePath());
    const QString installedHere = InstalledLanguageFolder(program.path());
    const QString data = QDir(userDataFolder).absolutePath();
    // Comes before the write test: otherwise a user who may write to the bin folder of an
    // installation would get the data files there.
    if (IsFolder(installedHere))
        return {data, installedHere, false};
    if (IsWritableFolder(program.path()))
        return FoldersBesideProgram(program.path());
    const QString beside = program.filePath(LanguageFolderName);
    // The configured folder is the last resort and is returned without a check that it exists.
    return {data, IsFolder(beside) ? beside : InstalledLanguageFolder(), false};
}

// Needs the application object, and the application name set before, since AppDataLocation
// contains that name.
TDataFolders DecideDataFolders() {
    return DecideDataFolders(QCoreApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
