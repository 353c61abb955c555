#include "WebFetch.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

const QString ServerDataPath = QStringLiteral("/api/serverData.xml");

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// Labels of letters, digits and inner hyphens, joined by dots.
bool IsHostName(const QString& text) {
    static const QRegularExpression host(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}"
        "[A-Za-z0-9])?)*$"));
    return text.size() <= 253 && host.match(text).hasMatch();
}

} // namespace

QUrl ServerDataUrl(const QString& typed, QString* error) {
    const QString text = typed.trimmed();
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        if (IsWebAddress(url))
            return url;
        if (error)
            *error = QStringLiteral("Only http and https addresses can be imported: %1").arg(text);
        return QUrl();
    }
    if (IsHostName(text)) {
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(text);
        url.setPath(ServerDataPath);
        return url;
    }
    if (error)
        *error =
            QStringLiteral("'%1' is neither a host name nor an http or https address").arg(text);
    return QUrl();
}

TWebFetch::TWebFetch(QObject* parent) : QObject(parent) {
    m_net.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_net.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (!m_reply)
            return;
        m_timedOut = true;
        m_reply->abort();
    });
}

TWebFetch::~TWebFetch() {
    abort();
}

void TWebFetch::abort() {
    m_deadline.stop();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TWebFetch::Fail(const QString& message) {
    emit failed(message);
}

void TWebFetch::start(const QUrl& url) {
    abort();
    m_url = url;
    m_body.clear();
    m_tooLarge = false;
    m_timedOut = false;
    if (!IsWebAddress(url)) {
        const QString message =
            QStringLiteral("Only http and https addresses can be imported: %1").arg(url.toString());
        QMetaObject::invokeMethod(
            this, [this, message] { Fail(message); }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/xml, text/xml, */*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_timeLimitMs);

    QNetworkReply* reply = m_net.get(request);
    m_reply = reply;
    m_deadline.start(m_timeLimitMs);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (m_tooLarge || reply != m_reply)
            return;
        m_body += reply->read(MaxBytes + 1 - m_body.size());
        if (m_body.size() > MaxBytes) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &TWebFetch::Finish);
}

void TWebFetch::Finish() {
    QNetworkReply* reply = m_reply;
    if (!reply || sender() != reply)
        return;
    m_reply = nullptr;
    m_deadline.stop();
    reply->deleteLater();
    if (!m_tooLarge && reply->error() == QNetworkReply::NoError) {
        m_body += reply->read(MaxBytes + 1 - m_body.size());
        m_tooLarge = m_body.size() > MaxBytes;
    }
    if (m_tooLarge) {
        Fail(QStringLiteral("The answer of %1 is longer than %2 bytes")
                 .arg(m_url.toString())
                 .arg(MaxBytes));
        return;
    }
    if (m_timedOut || reply->error() == QNetworkReply::OperationCanceledError) {
        // Nothing but the time limit cancels a request of ours.
        Fail(QStringLiteral("No answer from %1 within %2 seconds")
                 .arg(m_url.toString())
                 .arg(m_timeLimitMs / 1000.0));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        Fail(reply->errorString());
        return;
    }
    emit fetched(std::exchange(m_body, {}));
}
