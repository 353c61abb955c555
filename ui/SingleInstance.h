#pragma once
// One window per data folder: a second start over the same flotta.dat and
// kestrovia.ini says that the program runs instead of opening a window that
// would overwrite the first one's files.

#include "DataFolders.h"
#include "flight/FileIo.h"

#include <QString>

// The lock file of the running instance in a data folder.
QString InstanceLockPath(const TDataFolders& folders);

enum class TInstanceClaim {
    Claimed,  // this process holds the data folder until it ends
    Running,  // another running instance holds it
    Unguarded // no lock file can be made there (the folder takes no file)
};

// Takes the data folder for this process: makes the folder when missing and
// locks InstanceLockPath in it. The system lets go of the lock when the
// process ends, a crash too, so no lock stays stuck. `lock` must live as long
// as the window.
TInstanceClaim ClaimDataFolder(const TDataFolders& folders, TFileLock& lock);

// Tells the player, in the language of kestrovia.ini, that the program runs
// already with this data folder.
void TellAlreadyRunning(const TDataFolders& folders);
