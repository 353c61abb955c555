#pragma once
// Desktop notifications: what the plan's reminders talk to. The program
// passes the desktop's notification service over D-Bus; tests pass a
// recorder. Answers come back on the window thread, at once or later, never
// by blocking the caller.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

class INotifications {
  public:
    virtual ~INotifications() = default;
    // Whether a notification service answers.
    virtual void Probe(std::function<void(bool answers)> answer) = 0;
    // Shows one notification; `failed` is called when no service took it.
    virtual void Show(const QString& summary, const QString& body,
                      std::function<void()> failed) = 0;
};

// The freedesktop notification service (org.freedesktop.Notifications) on a
// D-Bus connection, the session bus unless told otherwise. A bus that is not
// there or a service that does not answer within `timeoutMs` counts as no
// service; the window never waits for it.
class TDBusNotifications final : public QObject, public INotifications {
    Q_OBJECT
  public:
    explicit TDBusNotifications(QObject* parent = nullptr);
    TDBusNotifications(const QDBusConnection& connection, int timeoutMs, QObject* parent = nullptr);

    void Probe(std::function<void(bool answers)> answer) override;
    void Show(const QString& summary, const QString& body, std::function<void()> failed) override;

  private:
    // Sends `call` and hands whether it was answered without an error to
    // `done`, after the event loop has run.
    void Send(const QDBusMessage& call, std::function<void(bool answered)> done);

    QDBusConnection m_connection;
    int m_timeoutMs;
};
