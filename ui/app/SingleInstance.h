#pragma once
// One window per data folder: a second start over the same flotta.dat and
// kestrovia.ini brings the running window forward (or says that the program
// runs) instead of opening a window that would overwrite the first one's
// files.

#include "DataFolders.h"
#include "flight/FileIo.h"

#include <QString>

class QWidget;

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

// The running instance's side: a second start over the same data folder
// brings window forward, restored from the task bar, raised and activated
// where the platform lets a program do so, and over it a box that is up.
// Call once the data folder is claimed; the channel lives as long as window.
// Where no channel can be opened the program runs without it.
void AnswerSecondStarts(const TDataFolders& folders, QWidget* window);

// The second start's side: asks the instance running over folders to bring
// its window forward. True when it answered that it did; false when it did
// not answer (it has no channel, or it is ending).
bool AskRunningInstanceToShow(const TDataFolders& folders);
