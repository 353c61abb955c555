#pragma once
// The version check window under test against a real HTTP server on
// loopback: pointed at the server, with boxes and opened addresses recorded
// instead of shown or opened.

#include "Update.h"
#include "support/LoopbackServer.h"
#include "support/WindowFixture.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>

// A version page with the given body.
inline QByteArray Page(const QByteArray& inner) {
    return "<html><body>" + inner + "</body></html>";
}

// A page that announces a newer version.
inline const QByteArray NewerPage = Page(
    R"(<p kestrovia_ver="0.1.2.0">get it at kestrovia_url="https://kestrovia.example/dl/k-0.1.2.0.zip"</p>)");

struct TUpdateHarness : TWindowFixture<TUpdate> {
    TLoopbackServer server;
    QList<QUrl> opened;
    QSignalSpy finished{&window, &TUpdate::checkFinished};

    TUpdateHarness() {
        window.setVersionPageUrl(server.url(QStringLiteral("/version.html")));
        window.setHitCounterUrl(server.url(QStringLiteral("/hit")));
        window.setUrlOpener([this](const QUrl& url) { opened << url; });
        server.answer("/hit", TLoopbackServer::Ok("1234"));
        open();
    }

    QLabel* label(const char* name) { return find<QLabel>(name); }
    QToolButton* button() { return find<QToolButton>("SpeedButton1"); }

    // Runs one check to its end.
    bool check() {
        const qsizetype before = finished.size();
        QTest::mouseClick(button(), Qt::LeftButton);
        return finished.size() > before || finished.wait(15000);
    }
};
