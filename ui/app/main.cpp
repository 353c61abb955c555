#include "Main.h"
#include "CloseOnSignal.h"
#include "DataFolders.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrovia"));
    // The desktop entry an installed copy is started from.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kestrovia.Kestrovia"));
    // One look everywhere: the windows are laid out at fixed pixel positions.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // A stop from outside ends the program from here on, during the start's
    // boxes too.
    CatchTerminationSignals();

    // Beside the program, or in the user's data folder once installed.
    const TDataFolders folders = DecideDataFolders();

    // One window per data folder: a second one would overwrite the first
    // one's fleet and settings. A folder that takes no lock file runs as it
    // can. A second start brings the running window forward instead, and says
    // that the program runs when that window does not answer.
    TFileLock instance;
    if (ClaimDataFolder(folders, instance) == TInstanceClaim::Running) {
        if (!AskRunningInstanceToShow(folders))
            TellAlreadyRunning(folders);
        return 0;
    }

    // The main window; the about box, the version check window and the
    // phalanx dialog are built when the player first opens them, and then
    // live until the program ends.
    TFleetMain fleetMain(folders);
    fleetMain.BuildSecondaryWindowsOnFirstUse();
    CloseOnTerminationSignals(&fleetMain);
    AnswerSecondStarts(folders, &fleetMain);

    if (!TerminationRequested())
        fleetMain.show(); // FormShow runs here, once
    // Stopped during the start (a box of its own was up): the window has
    // closed as it does later, and the program ends.
    if (TerminationRequested())
        return 0;
    return app.exec();
}
