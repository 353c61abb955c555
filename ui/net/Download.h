#pragma once
// One download from the web, on the event loop (which keeps turning
// meanwhile); the outcome comes as a signal. The rules hold for every
// download: http and https only, at most maxBytes read (the answer's header
// lines count, however long they run), one time limit for
// the whole download, redirects that never go from https to http (at most
// five), no proxy. A download that is refused (too long, too slow) or
// abandoned has its connection closed at once.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <QNetworkReply>

class QNetworkAccessManager;
class QNetworkCookieJar;

namespace net {

// An http or https address with a host; the scheme's case does not count.
bool IsWebAddress(const QUrl& url);
// The same for a text, read strictly.
bool IsWebAddress(const QString& text);

} // namespace net

struct TDownloadOptions {
    static constexpr qint64 DefaultMaxBytes = 1024 * 1024;
    static constexpr int DefaultTimeLimitMs = 30000;

    QByteArray accept = QByteArrayLiteral("*/*");
    // Empty: the network library's own.
    QByteArray userAgent;
    // Cookies that the servers set are kept for the life of the download
    // object and go back with its later requests.
    bool keepCookies = false;
    qint64 maxBytes = DefaultMaxBytes;
    int timeLimitMs = DefaultTimeLimitMs;
    // The refusal of an address that is not http or https; %1 is the address.
    QString notWebMessage = QStringLiteral("Only http and https addresses can be fetched: %1");
};

class TDownload : public QObject {
    Q_OBJECT
  public:
    explicit TDownload(TDownloadOptions options = {}, QObject* parent = nullptr);
    ~TDownload() override;

    const TDownloadOptions& options() const { return m_options; }
    // The limit of the whole download, in milliseconds.
    void setTimeLimit(int milliseconds) { m_options.timeLimitMs = milliseconds; }
    int timeLimit() const { return m_options.timeLimitMs; }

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
    QNetworkAccessManager& Manager();
    void Finish();
    void Read();
    void Refuse(const QString& message);
    void Drop();
    void CutConnection(const QNetworkReply& reply);
    void FindPeers(const QUrl& url);
    void Watch();
    void TakeHead();
    void RefuseTooLong();
    QString ErrorText(const QNetworkReply& reply) const;
    struct TConnection {
        quint16 port;
        QList<QHostAddress> peers;
    };
    TConnection ConnectionOf(const QNetworkReply& reply) const;

    TDownloadOptions m_options;
    QNetworkAccessManager* m_net = nullptr;
    QNetworkCookieJar* m_cookies = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QUrl m_url;
    QByteArray m_body;
    qint64 m_headBytes = 0; // of the answer whose body is read
    // Looks at the bytes the connection has taken while the network library
    // reads header lines, which it does without a word to us.
    QTimer m_watch;
    // To find the connection of a download that must be cut off: the
    // sockets open before it started, and the addresses of its host.
    QSet<quint64> m_socketsBefore;
    QList<QHostAddress> m_peers;
    int m_lookup = -1;
};
