/*
 * Turns what the player typed into the address to download from, and gives TDownload the import's
 * own Accept header and refusal message.
 */
#include "WebFetch.h"

#include <QRegularExpression>

namespace {

const QString ServerDataPath = QStringLiteral("/api/serverData.xml");
const QString NotWebMessage = QStringLiteral("Only http and https addresses can be imported: %1");

// Labels of letters, digits and inner hyphens, joined by dots.
bool IsHostName(const QString& text) {
    static const QRegularExpression host(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}"
        "[A-Za-z0-9])?)*$"));
    // A label has at most 1 + 61 + 1 = 63 characters. A port, a path or a space fails the match.
    return text.size() <= 253 && host.match(text).hasMatch();
}

TDownloadOptions ImportOptions() {
    TDownloadOptions options;
    options.accept = QByteArrayLiteral("application/xml, text/xml, */*");
    options.notWebMessage = NotWebMessage;
    return options;
}

} // namespace

QUrl ServerDataUrl(const QString& typed, QString* error) {
    const QString text = typed.trimmed();
    // Only "://" marks a full address: a host with a path but no scheme goes on to the host name
    // check and is refused there.
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        if (net::IsWebAddress(url))
            return url;
        if (error)
            *error = NotWebMessage.arg(text);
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

TWebFetch::TWebFetch(QObject* parent) : TDownload(ImportOptions(), parent) {}
