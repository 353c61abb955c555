#include "SingleInstance.h"

#include "MessageBoxes.h"
#include "localisation/LanguagePass.h"
#include "localisation/Lingua.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

QString InstanceLockPath(const TDataFolders& folders) {
    return QDir(folders.Data).filePath(QStringLiteral("kestrovia.lock"));
}

TInstanceClaim ClaimDataFolder(const TDataFolders& folders, TFileLock& lock) {
    folders.MakeDataFolder();
    if (lock.TryLock(InstanceLockPath(folders).toStdString()))
        return TInstanceClaim::Claimed;
    return lock.Busy() ? TInstanceClaim::Running : TInstanceClaim::Unguarded;
}

void TellAlreadyRunning(const TDataFolders& folders) {
    TLingua texts;
    TNullLanguageTarget target;
    LoadLanguage(folders.Languages.toStdString(),
                 ReadConfiguredLanguage(folders.ConfigurationPath().toStdString()), texts, target);
    boxes::ShowError(QString::fromStdString(texts.WindowTexts[wtAlreadyRunning])
                         .arg(QDir::toNativeSeparators(folders.Data)));
}

namespace {
const QByteArray ShowRequest = QByteArrayLiteral("show\n");
const QByteArray ShownAnswer = QByteArrayLiteral("shown\n");
// How long a second start waits for each step of the running instance's
// answer; the running instance answers from any of its loops.
constexpr int kAnswerWait = 5000;

// One name per data folder, however the folder was reached.
QString ChannelName(const TDataFolders& folders) {
    const QString canonical = QFileInfo(folders.Data).canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QDir(folders.Data).absolutePath() : canonical;
    return QStringLiteral("kestrovia-") +
           QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(20));
}

void BringForward(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    // A box of the program's stands over the window it blocks.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
        modal->raise();
        modal->activateWindow();
    }
}

void Answer(QLocalSocket* socket, QPointer<QWidget> window) {
    if (!socket->canReadLine())
        return;
    const bool asked = socket->readLine() == ShowRequest;
    // A window that is closing is not shown again: the second start then
    // says that the program runs.
    if (asked && window && window->isVisible()) {
        BringForward(window);
        socket->write(ShownAnswer);
        socket->flush();
    }
    socket->disconnectFromServer();
}
} // namespace

void AnswerSecondStarts(const TDataFolders& folders, QWidget* window) {
    auto* server = new QLocalServer(window);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ChannelName(folders);
    // The data folder is this process's: a channel of that name is one that
    // a crashed instance left.
    if (!server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return;
        }
    }
    const QPointer<QWidget> shown(window);
    QObject::connect(server, &QLocalServer::newConnection, server, [server, shown] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, shown] { Answer(socket, shown); });
            Answer(socket, shown);
        }
    });
}

bool AskRunningInstanceToShow(const TDataFolders& folders) {
    QLocalSocket socket;
    socket.connectToServer(ChannelName(folders));
    if (!socket.waitForConnected(kAnswerWait))
        return false;
    socket.write(ShowRequest);
    if (!socket.waitForBytesWritten(kAnswerWait))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerWait))
            return false;
    }
    return socket.readLine() == ShownAnswer;
}
