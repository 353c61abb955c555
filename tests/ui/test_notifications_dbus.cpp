// The desktop's notifications over a real D-Bus session bus that the test
// starts (dbus-daemon), with a small notification service of its own: a
// notification reaches the service with the program's name; no service, no
// bus or a service that never answers are told as no service, and nothing
// waits for them.

#include "Notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

#include <optional>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

// The part of the freedesktop notification service the program uses.
class TFakeNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    bool silent = false; // takes calls and never answers them
    struct TReceived {
        QString app, icon, summary, body;
        QVariantMap hints;
    };
    QList<TReceived> received;

  public slots:
    uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap& hints, int) {
        if (silent)
            setDelayedReply(true);
        received.append({app, icon, summary, body, hints});
        return uint(received.size());
    }
    QString GetServerInformation(QString& vendor, QString& version, QString& spec) {
        if (silent)
            setDelayedReply(true);
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        spec = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
};

class TestNotificationsDBus : public QObject {
    Q_OBJECT

    QProcess m_daemon;
    QString m_address;
    TFakeNotificationService m_service;

    QDBusConnection ServiceConnection() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
    }
    bool Register() {
        QDBusConnection bus = ServiceConnection();
        return bus.registerObject(kPath, &m_service, QDBusConnection::ExportAllSlots) &&
               bus.registerService(kService);
    }
    void Unregister() {
        QDBusConnection bus = ServiceConnection();
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
    // Probe, then Show, then Probe again on `notifications`: whether a
    // service answered and whether the notification failed. Answers come in
    // the order of the calls, so the second probe's comes after the
    // notification's.
    static std::pair<bool, bool> ProbeAndShow(INotifications& notifications) {
        std::optional<bool> answers, again;
        bool failed = false;
        notifications.Probe([&](bool a) { answers = a; });
        notifications.Show(QStringLiteral("Invia la flotta"), QStringLiteral("Tra 5 min: ..."),
                           [&] { failed = true; });
        notifications.Probe([&](bool a) { again = a; });
        // Nothing was answered inside the calls: the window never waits.
        if (answers.has_value() || failed)
            return {false, false};
        if (!QTest::qWaitFor([&] { return again.has_value(); }, 10000))
            return {false, false};
        return {answers.value_or(false), failed};
    }

  private slots:
    void initTestCase() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("no dbus-daemon (Debian package dbus)");
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--print-address"),
                                QStringLiteral("--nofork")});
        QVERIFY(m_daemon.waitForStarted());
        QTRY_VERIFY(m_daemon.canReadLine());
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        // The program's own path: the session bus of its environment.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }
    void cleanupTestCase() {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished();
        }
    }
    void init() {
        m_service.received.clear();
        m_service.silent = false;
    }

    void notificationReachesTheService() {
        QVERIFY(Register());
        TDBusNotifications notifications;
        const auto [answers, failed] = ProbeAndShow(notifications);
        QVERIFY(answers);
        QVERIFY(!failed);
        QTRY_COMPARE(m_service.received.size(), 1);
        const auto& got = m_service.received.first();
        QCOMPARE(got.app, QStringLiteral("Kestrovia"));
        QCOMPARE(got.icon, QStringLiteral("kestrovia"));
        QCOMPARE(got.summary, QStringLiteral("Invia la flotta"));
        QCOMPARE(got.body, QStringLiteral("Tra 5 min: ..."));
        QCOMPARE(got.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("example.kestrovia.Kestrovia"));
        Unregister();
    }

    void noServiceOnTheBus() {
        TDBusNotifications notifications;
        const auto [answers, failed] = ProbeAndShow(notifications);
        QVERIFY(!answers);
        QVERIFY(failed);
    }

    void noBusAtAll() {
        TDBusNotifications notifications(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kestrovia-bus"),
                                          QStringLiteral("none")),
            10000);
        const auto [answers, failed] = ProbeAndShow(notifications);
        QVERIFY(!answers);
        QVERIFY(failed);
    }

    // A service that takes the calls and never answers counts as none once
    // the time allowed has passed.
    void serviceThatNeverAnswers() {
        m_service.silent = true;
        QVERIFY(Register());
        TDBusNotifications notifications(
            QDBusConnection::connectToBus(m_address, QStringLiteral("client")), 300);
        const auto [answers, failed] = ProbeAndShow(notifications);
        QVERIFY(!answers);
        QVERIFY(failed);
        Unregister();
    }
};

QTEST_MAIN(TestNotificationsDBus)
#include "test_notifications_dbus.moc"
