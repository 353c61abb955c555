#include "CloseOnSignal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler writes one byte into [0]; the event loop reads it from [1].
int SignalSockets[2] = {-1, -1};
QPointer<QWidget> Window;
bool Requested = false;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(SignalSockets[0], &byte, 1);
}

void CloseWindow() {
    if (!Window)
        return;
    Window->setProperty(kClosingOnSignal, true);
    // One attempt: a close that was refused still ends the program.
    Window->close();
    if (Window)
        Window->setProperty(kClosingOnSignal, false);
}

void EndProgram() {
    Requested = true;
    CloseWindow();
    // Every loop that runs ends, a box's too; one started later returns at
    // once, up to the program's own loop, which the start then skips.
    QCoreApplication::exit(0);
}
} // namespace

void CatchTerminationSignals() {
    if (SignalSockets[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSockets) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(SignalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(SignalSockets[1], &byte, 1);
        EndProgram();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&blocked, signal);
    }
    // A launcher may start the program with them blocked; one already sent
    // arrives now.
    ::pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
}

void CloseOnTerminationSignals(QWidget* window) {
    CatchTerminationSignals();
    Window = window;
    if (Requested)
        CloseWindow();
}

bool TerminationRequested() {
    return Requested;
}
#else
void CatchTerminationSignals() {}
void CloseOnTerminationSignals(QWidget*) {}
bool TerminationRequested() {
    return false;
}
#endif
