#include "net/Download.h"

#include "net/Connections.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace {

// How often the bytes on the connection are looked at.
constexpr int kWatchIntervalMs = 20;
// Over https the connection also carries the handshake and the records'
// framing: an answer within the limit never takes more than this beyond it.
constexpr qint64 kTlsAllowance = 64 * 1024;

// The bytes of an answer's status line and header lines, as they came (the
// network library joins lines that share a name: those count a few bytes
// less; the bytes on the connection stay watched all the same).
qint64 HeadSize(const QNetworkReply& reply) {
    const QByteArray reason =
        reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qint64 size = QByteArrayLiteral("HTTP/1.1 ").size() + QByteArray::number(status).size() + 1 +
                  reason.size() + 2;
    for (const QNetworkReply::RawHeaderPair& header : reply.rawHeaderPairs())
        size += header.first.size() + 2 + header.second.size() + 2;
    return size + 2;
}

} // namespace

namespace net {

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool IsWebAddress(const QString& text) {
    return IsWebAddress(QUrl(text, QUrl::StrictMode));
}

} // namespace net

TDownload::TDownload(TDownloadOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    if (m_options.keepCookies)
        m_cookies = new QNetworkCookieJar(this);
    m_deadline.setSingleShot(true);
    m_watch.setInterval(kWatchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &TDownload::Watch);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            Refuse(QStringLiteral("No answer from %1 within %2 seconds")
                       .arg(m_url.toString())
                       .arg(m_options.timeLimitMs / 1000.0));
    });
}

TDownload::~TDownload() {
    abort();
}

// A manager lives from the first download after a refusal to the next
// refusal: see Drop.
QNetworkAccessManager& TDownload::Manager() {
    if (!m_net) {
        m_net = new QNetworkAccessManager(this);
        m_net->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        m_net->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        if (m_cookies) {
            m_net->setCookieJar(m_cookies);
            m_cookies->setParent(this); // outlives the manager
        }
    }
    return *m_net;
}

void TDownload::abort() {
    if (m_reply)
        Drop();
}

// Aborting a reply does not close its connection at once: the network
// thread hears of it only when the server pauses, and a server that sends
// without end keeps it reading. So the connection is shut down under it, and
// the manager, which keeps connections for later requests, goes too; the
// next download gets a fresh one.
void TDownload::Drop() {
    m_deadline.stop();
    m_watch.stop();
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(std::exchange(m_lookup, -1));
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        CutConnection(*reply);
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (QNetworkAccessManager* manager = std::exchange(m_net, nullptr)) {
        manager->clearConnectionCache();
        manager->deleteLater();
    }
}

TDownload::TConnection TDownload::ConnectionOf(const QNetworkReply& reply) const {
    const QUrl url = reply.url().isValid() ? reply.url() : m_url;
    const bool secure = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    const int port = url.port(secure ? 443 : 80);
    // A redirect to another host: its addresses are not known, the port and
    // the socket's newness tell.
    const bool sameHost = url.host().compare(m_url.host(), Qt::CaseInsensitive) == 0;
    return {quint16(port), sameHost ? m_peers : QList<QHostAddress>()};
}

void TDownload::CutConnection(const QNetworkReply& reply) {
    const TConnection connection = ConnectionOf(reply);
    net::ShutDownConnections(m_socketsBefore, connection.port, connection.peers);
}

// The connection has taken more than any answer within the limit needs:
// header lines without end, most likely, which the network library keeps
// reading and holding until the time limit.
void TDownload::Watch() {
    if (!m_reply)
        return;
    const TConnection connection = ConnectionOf(*m_reply);
    const qint64 received = net::BytesReceived(m_socketsBefore, connection.port, connection.peers);
    const bool secure = m_reply->url().scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    if (received > m_options.maxBytes + (secure ? kTlsAllowance : 0))
        RefuseTooLong();
}

// The header lines are in: they take their part of the limit.
void TDownload::TakeHead() {
    if (!m_reply)
        return;
    m_headBytes = HeadSize(*m_reply);
    if (m_headBytes + m_body.size() > m_options.maxBytes)
        RefuseTooLong();
}

void TDownload::RefuseTooLong() {
    Refuse(QStringLiteral("The answer of %1 is longer than %2 bytes")
               .arg(m_url.toString())
               .arg(m_options.maxBytes));
}

// The addresses of the download's host, for CutConnection: at once for an
// address, by a lookup of its own for a name.
void TDownload::FindPeers(const QUrl& url) {
    m_peers.clear();
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(std::exchange(m_lookup, -1));
    const QHostAddress literal(url.host());
    if (!literal.isNull()) {
        m_peers << literal;
        return;
    }
    m_lookup = QHostInfo::lookupHost(url.host(), this, [this](const QHostInfo& info) {
        m_lookup = -1;
        m_peers = info.addresses();
    });
}

void TDownload::Refuse(const QString& message) {
    Drop();
    emit failed(message);
}

void TDownload::start(const QUrl& url) {
    abort();
    m_url = url;
    m_body.clear();
    m_headBytes = 0;
    if (!net::IsWebAddress(url)) {
        const QString message = m_options.notWebMessage.arg(url.toString());
        QMetaObject::invokeMethod(
            this, [this, message] { emit failed(message); }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setRawHeader("Accept", m_options.accept);
    if (!m_options.userAgent.isEmpty())
        request.setRawHeader("User-Agent", m_options.userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_options.timeLimitMs);

    m_socketsBefore = net::OpenStreamSockets();
    FindPeers(url);
    QNetworkReply* reply = Manager().get(request);
    m_reply = reply;
    m_deadline.start(m_options.timeLimitMs);
    m_watch.start();
    connect(reply, &QNetworkReply::metaDataChanged, this, &TDownload::TakeHead);
    connect(reply, &QNetworkReply::readyRead, this, &TDownload::Read);
    connect(reply, &QNetworkReply::finished, this, &TDownload::Finish);
}

void TDownload::Read() {
    if (!m_reply)
        return;
    m_body += m_reply->read(qMax<qint64>(1, m_options.maxBytes + 1 - m_headBytes - m_body.size()));
    if (m_headBytes + m_body.size() > m_options.maxBytes)
        RefuseTooLong();
}

void TDownload::Finish() {
    QNetworkReply* reply = m_reply;
    if (!reply || sender() != reply)
        return;
    if (reply->error() == QNetworkReply::NoError) {
        Read();
        if (!m_reply)
            return; // refused as too long
        m_reply = nullptr;
        m_deadline.stop();
        m_watch.stop();
        reply->deleteLater();
        emit fetched(std::exchange(m_body, {}));
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Nothing but the time limit cancels a request of ours.
        Refuse(QStringLiteral("No answer from %1 within %2 seconds")
                   .arg(m_url.toString())
                   .arg(m_options.timeLimitMs / 1000.0));
        return;
    }
    Refuse(ErrorText(*reply));
}

// The network library's message, with the reason it leaves out when it
// stops an answer that unpacks to far more than it weighs.
QString TDownload::ErrorText(const QNetworkReply& reply) const {
    const QString text = reply.errorString();
    static const QString Decompression = QStringLiteral("Decompression failed:");
    if (text.trimmed() == Decompression)
        return Decompression +
               QStringLiteral(" the compressed answer of %1 unpacks to far more than its size "
                              "(a compression bomb); the download was stopped")
                   .arg(m_url.toString());
    return text;
}
