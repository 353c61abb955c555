#pragma once
// A request to end the program from outside (the session ending, `kill`, an
// interrupt in the terminal) closes the window the way its close button does,
// so the window's own closing steps run: the main window keeps the fleet in
// flotta.dat. It holds from the first moments of the start on, a box shown
// before the program's loop runs included.

class QWidget;

// Set (to true) on the window while a signal closes it: a close that cannot
// keep everything then asks nobody and ends the program with what it could
// keep.
inline constexpr char kClosingOnSignal[] = "closingOnSignal";

// From now on SIGTERM, SIGINT and SIGHUP end the program (on systems that
// have them; a no-op elsewhere), also where the starting process blocked
// them. The signal is handed to the event loop that runs next, a box's too:
// it closes the window given to CloseOnTerminationSignals, if any, and ends
// every running loop. Call once the application object exists.
void CatchTerminationSignals();

// Catches the signals (when not done yet) and lets them close window; a
// signal caught before closes it at once. window must outlive the event loop.
void CloseOnTerminationSignals(QWidget* window);

// Whether a signal has ended the program: the start stops where it stands
// instead of entering the program's loop, whose end would never come.
bool TerminationRequested();
