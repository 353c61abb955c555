#pragma once
// One download from the web for the universe dialog's import, under the rules
// of the version check: http and https only, at most MaxBytes read, a time
// limit, redirects that never go from https to http, no proxy. It runs on the
// event loop, which keeps turning meanwhile; the outcome comes as a signal.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

// The address of a universe's server data from what the player typed: a host
// name alone (s180-it.ogame.gameforge.com) gives
// https://HOST/api/serverData.xml; a full http or https address is taken as it
// is. Anything else gives an invalid address and a message in `error`.
QUrl ServerDataUrl(const QString& typed, QString* error);

class TWebFetch : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 MaxBytes = 1024 * 1024;
    static constexpr int DefaultTimeLimitMs = 30000;

    explicit TWebFetch(QObject* parent = nullptr);
    ~TWebFetch() override;

    // The limit of the whole download, in milliseconds.
    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    // Starts a GET; an address that is not http or https fails at once (the
    // signal then comes from the event loop, as for any other failure).
    // A download still running is abandoned first.
    void start(const QUrl& url);
    // Abandons the running download without any signal.
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

  signals:
    void fetched(const QByteArray& body);
    void failed(const QString& message);

  private:
    void Finish();
    void Fail(const QString& message);

    QNetworkAccessManager m_net;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QUrl m_url;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    int m_timeLimitMs = DefaultTimeLimitMs;
};
