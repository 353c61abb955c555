#pragma once
// The desktop program as a player starts it: the built executable copied
// into a test's folder, which it then takes as its data folder (flotta.dat,
// kestrovia.ini and kestrovia.lock beside it), started in a child process.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>

namespace program {

// The copy's path in folder; empty when it could not be made.
inline QString CopyInto(const QString& folder) {
    const QString copy = QDir(folder).filePath(QStringLiteral("kestrovia"));
    if (!QFile::exists(copy) && !QFile::copy(QStringLiteral(KESTROVIA_PROGRAM), copy))
        return QString();
    return copy;
}

// Starts the copy without a screen; `inChild` runs in the child before the
// program does (signal masks are kept into the program).
inline void Start(QProcess& process, const QString& copy,
                  const std::function<void()>& inChild = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(copy, QStringList());
}

// In the child: SIGTERM stays pending until the program lets it in, so a
// signal sent at once reaches it at the earliest moment it can act on one.
inline void BlockTermination() {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
}

} // namespace program
