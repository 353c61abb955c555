#pragma once
// The universe dialog's download of server data: a TDownload under the
// import's options.

#include "net/Download.h"

#include <QString>
#include <QUrl>

// The address of a universe's server data from what the player typed: a host
// name alone (s180-it.ogame.gameforge.com) gives
// https://HOST/api/serverData.xml; a full http or https address is taken as it
// is. Anything else gives an invalid address and a message in `error`.
QUrl ServerDataUrl(const QString& typed, QString* error);

class TWebFetch : public TDownload {
    Q_OBJECT
  public:
    static constexpr qint64 MaxBytes = TDownloadOptions::DefaultMaxBytes;
    static constexpr int DefaultTimeLimitMs = TDownloadOptions::DefaultTimeLimitMs;

    explicit TWebFetch(QObject* parent = nullptr);
};
