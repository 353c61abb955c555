#pragma once
// A request to end the program from outside (the session ending, `kill`, an
// interrupt in the terminal) closes the window the way its close button does,
// so the window's own closing steps run: the main window keeps the fleet in
// flotta.dat.

class QWidget;

// Set (to true) on the window while a signal closes it: a close that cannot
// keep everything then asks nobody and ends the program with what it could
// keep.
inline constexpr char kClosingOnSignal[] = "closingOnSignal";

// SIGTERM, SIGINT and SIGHUP close window (on systems that have them; a no-op
// elsewhere). The signal is handed to the event loop, which closes the window
// once it runs; window must outlive the event loop. Call once per process.
void CloseOnTerminationSignals(QWidget* window);
