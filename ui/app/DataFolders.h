#pragma once
// Where the program keeps its files: the fleet kept between runs (flotta.dat),
// the configuration (kestrovia.ini) and the language files it loads.

#include <QString>

struct TDataFolders {
    // flotta.dat and kestrovia.ini. The user's data folder is created on the
    // first write when missing.
    QString Data;
    // The language files load from here.
    QString Languages;
    // True when everything lives beside the executable.
    bool BesideProgram = true;

    QString FleetDataPath() const;
    QString ConfigurationPath() const;
    // Creates the user's data folder (and the folders above it) when missing;
    // false on failure. Beside the program it does nothing.
    bool MakeDataFolder() const;
};

// Everything beside the program in programFolder: flotta.dat, kestrovia.ini
// and the lang folder.
TDataFolders FoldersBesideProgram(const QString& programFolder);

// The one rule for where the files live.
// - An installed copy (programFolder is the bin folder of an installation,
//   with the language files installed at share/kestrovia/lang beside it):
//   flotta.dat and kestrovia.ini live in userDataFolder and the installed
//   languages load, whoever runs the program.
// - Otherwise, a program folder the user may create files in (the build
//   folder, a portable copy): everything stays beside the program.
// - Otherwise (a copy in a read-only folder): flotta.dat and kestrovia.ini
//   live in userDataFolder; the languages load from the lang folder beside the
//   program when there is one, else from the installed ones.
TDataFolders DecideDataFolders(const QString& programFolder, const QString& userDataFolder);

// The rule for the running executable: its own folder, and the user's data
// folder of QStandardPaths::AppDataLocation.
TDataFolders DecideDataFolders();

// Where an installation whose programs are in programFolder keeps the
// language files (share/kestrovia/lang beside bin), and where the configured
// installation keeps them.
QString InstalledLanguageFolder(const QString& programFolder);
QString InstalledLanguageFolder();

// Whether the current user may create files in folder (tried, not guessed
// from the modes: what counts is what the system allows).
bool IsWritableFolder(const QString& folder);
