#include "Notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Long enough for a service that the bus starts on the first call, short
// enough that a reminder's failure is told while it still matters.
constexpr int kDefaultTimeoutMs = 10000;
// The installed desktop file, so that the desktop shows the program's name
// and icon beside the notification.
const QString kDesktopEntry = QStringLiteral("example.kestrovia.Kestrovia");
} // namespace

TDBusNotifications::TDBusNotifications(QObject* parent)
    : TDBusNotifications(QDBusConnection::sessionBus(), kDefaultTimeoutMs, parent) {}

TDBusNotifications::TDBusNotifications(const QDBusConnection& connection, int timeoutMs,
                                       QObject* parent)
    : QObject(parent), m_connection(connection), m_timeoutMs(timeoutMs) {}

void TDBusNotifications::Send(const QDBusMessage& call, std::function<void(bool answered)> done) {
    if (!m_connection.isConnected()) {
        // No bus at all: told after the caller has returned, as an answer
        // from the bus would be.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                done(!finished->isError());
            });
}

void TDBusNotifications::Probe(std::function<void(bool answers)> answer) {
    Send(QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                        QStringLiteral("GetServerInformation")),
         std::move(answer));
}

void TDBusNotifications::Show(const QString& summary, const QString& body,
                              std::function<void()> failed) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)); // normal
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    call << QStringLiteral("Kestrovia") << uint(0) << QStringLiteral("kestrovia") << summary << body
         << QStringList() << hints << int(-1);
    Send(call, [failed = std::move(failed)](bool answered) {
        if (!answered && failed)
            failed();
    });
}
