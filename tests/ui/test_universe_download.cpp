// The universe dialog's download of server data from a real HTTP server on
// loopback: the address, failures, the time limit, cancelling, proxies and
// redirects.

#include "MessageBoxes.h"
#include "WebFetch.h"
#include "support/UniverseImportHarness.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QtTest>

namespace {

// 64 MiB of blanks, compressed to some 64 KiB.
QByteArray Bomb() {
    const QByteArray packed = qCompress(QByteArray(64 * 1024 * 1024, ' '), 9).mid(4);
    return "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n"
           "Content-Encoding: deflate\r\nContent-Length: " +
           QByteArray::number(packed.size()) + "\r\n\r\n" + packed;
}

} // namespace

class TestUniverseDownload : public QObject {
    Q_OBJECT

  private slots:
    void serverDataAddress_data();
    void serverDataAddress();
    void failedImportChangesNothing_data();
    void failedImportChangesNothing();
    void typedAddressThatIsNotTheWebAsksNothingOfTheNetwork();
    void timeLimit();
    void endlessHeaderLinesAreRefusedAtTheSizeLimit();
    void dialogStaysUsableAndCancelAbandonsTheDownload();
    void noProxyAndRedirectsFollowed();
};

void TestUniverseDownload::serverDataAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address"); // empty: refused
    QTest::newRow("host name") << "s180-it.ogame.gameforge.com"
                               << "https://s180-it.ogame.gameforge.com/api/serverData.xml";
    QTest::newRow("host name with blanks")
        << "  s1-en.ogame.gameforge.com "
        << "https://s1-en.ogame.gameforge.com/api/serverData.xml";
    QTest::newRow("full https address") << "https://s180-it.ogame.gameforge.com/api/serverData.xml"
                                        << "https://s180-it.ogame.gameforge.com/api/serverData.xml";
    QTest::newRow("full http address with port") << "http://127.0.0.1:8080/data.xml"
                                                 << "http://127.0.0.1:8080/data.xml";
    QTest::newRow("ftp") << "ftp://s1.example/api/serverData.xml"
                         << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("no host") << "https:///api/serverData.xml"
                             << "";
    QTest::newRow("blank inside") << "s1 example.com"
                                  << "";
    QTest::newRow("path without scheme") << "s1.example.com/api/serverData.xml"
                                         << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUniverseDownload::serverDataAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QString error;
    const QUrl url = ServerDataUrl(typed, &error);
    if (address.isEmpty()) {
        QVERIFY(!url.isValid());
        QVERIFY(!error.isEmpty());
    } else {
        QCOMPARE(url.toString(), address);
        QVERIFY(error.isEmpty());
    }
}

void TestUniverseDownload::failedImportChangesNothing_data() {
    QTest::addColumn<QByteArray>("response"); // empty: a closed port
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << TLoopbackServer::Status("500 Internal Server Error")
                                  << "Internal Server Error";
    QTest::newRow("not found") << TLoopbackServer::Status("404 Not Found") << "Not Found";
    QTest::newRow("one byte over 1 MiB")
        << TLoopbackServer::OkXml(QByteArray(TWebFetch::MaxBytes + 1, 'x'))
        << "longer than 1048576 bytes";
    QTest::newRow("not server data") << TLoopbackServer::OkXml("BROKEN") << "Server data: <galaxies>";
    QTest::newRow("value out of range") << TLoopbackServer::OkXml("Galaxies=5\nSystems=5000\n")
                                        << "Universe setting Systems: 5000 is out of range";
    QTest::newRow("nobody listening") << QByteArray() << "refused";
    QTest::newRow("compression bomb")
        << Bomb() << "Decompression failed: the compressed answer of http://127.0.0.1:";
}

void TestUniverseDownload::failedImportChangesNothing() {
    QFETCH(QByteArray, response);
    QFETCH(QString, message);
    TUniverseImportHarness h;
    QString address = h.server.address(QStringLiteral("/s.xml"));
    if (response.isEmpty()) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("http://127.0.0.1:%1/s.xml").arg(probe.serverPort());
    } else {
        h.server.answer("/s.xml", response);
    }
    QVERIFY(h.importFrom(address));
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].title, QStringLiteral("Kestrovia"));
    QVERIFY2(h.shown[0].text.contains(message, Qt::CaseInsensitive), qPrintable(h.shown[0].text));
    QVERIFY(h.prompts.shownLists.isEmpty());
    QVERIFY(h.form.ReadInputs() == TUniverse{});
    QVERIFY(h.importButton()->isEnabled());
    QCOMPARE(h.importButton()->text(), QStringLiteral("Importa…"));
}

void TestUniverseDownload::typedAddressThatIsNotTheWebAsksNothingOfTheNetwork() {
    TUniverseImportHarness h;
    QVERIFY(h.importFrom(QStringLiteral("ftp://127.0.0.1/s.xml")));
    QCOMPARE(h.shown.size(), 1);
    QVERIFY(h.shown[0].text.startsWith(QLatin1String("Only http and https")));
    QVERIFY(h.server.requests.isEmpty());
    QVERIFY(!h.form.IsImporting());
    // Cancelled prompt: nothing at all.
    h.prompts.address.reset();
    h.form.findChild<QAction*>(QStringLiteral("ImportAddressAction"))->trigger();
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.prompts.promptTitles.last(),
             QStringLiteral("Importa dall'indirizzo | Indirizzo dell'universo (per es. "
                            "s180-it.ogame.gameforge.com):"));
}

void TestUniverseDownload::timeLimit() {
    TUniverseImportHarness h;
    h.form.SetFetchTimeLimit(300);
    QVERIFY(h.importFrom(h.server.address(QStringLiteral("/held.xml"))));
    QCOMPARE(h.shown.size(), 1);
    QVERIFY2(h.shown[0].text.contains(QLatin1String("No answer from")),
             qPrintable(h.shown[0].text));
    QVERIFY(h.form.ReadInputs() == TUniverse{});
}

// Header lines count toward the size limit: a server that sends them without
// end is refused at the limit, long before the time limit, and its
// connection is closed at the refusal.
void TestUniverseDownload::endlessHeaderLinesAreRefusedAtTheSizeLimit() {
    THostileServer endless(THostileServer::Kind::EndlessHeaders);
    QVERIFY(endless.listening());
    TUniverseImportHarness h;
    h.form.SetFetchTimeLimit(TWebFetch::DefaultTimeLimitMs);
    const QString address = endless.url(QStringLiteral("/s.xml")).toString();
    QVERIFY(h.importFrom(address));
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].text,
             QStringLiteral("The answer of %1 is longer than 1048576 bytes.").arg(address));
    QTRY_VERIFY_WITH_TIMEOUT(endless.closedByClient(), 1000);
    // What the server sent beyond the limit lies in the sockets' buffers.
    QVERIFY2(endless.bytesSent() < 16 * TWebFetch::MaxBytes,
             qPrintable(QString::number(endless.bytesSent())));
    QVERIFY(h.form.ReadInputs() == TUniverse{});
    QVERIFY(h.importButton()->isEnabled());
}

void TestUniverseDownload::dialogStaysUsableAndCancelAbandonsTheDownload() {
    TUniverseImportHarness h;
    h.prompts.address = h.server.address(QStringLiteral("/held.xml"));
    h.form.findChild<QAction*>(QStringLiteral("ImportAddressAction"))->trigger();
    QTRY_COMPARE(h.server.heldCount(), 1);
    QVERIFY(h.form.IsImporting());
    QVERIFY(!h.importButton()->isEnabled());
    QCOMPARE(h.importButton()->text(), QStringLiteral("Scaricamento in corso…"));
    // The dialog keeps taking input meanwhile.
    h.edit("GalaxiesEd")->setFocus();
    QTest::keyClicks(h.edit("GalaxiesEd"), "7");
    QCoreApplication::processEvents();
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("97"));
    QTest::mouseClick(h.form.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!h.form.isVisible());
    QVERIFY(!h.form.IsImporting());
    QVERIFY(h.importButton()->isEnabled());
    QTest::qWait(100);
    QVERIFY(h.shown.isEmpty());
    QVERIFY(h.prompts.shownLists.isEmpty());
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("9"));

    // OK during a download keeps the inputs and abandons the download too.
    h.form.show();
    h.form.findChild<QAction*>(QStringLiteral("ImportAddressAction"))->trigger();
    QTRY_COMPARE(h.server.heldCount(), 2);
    QTest::mouseClick(h.form.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!h.form.isVisible());
    QVERIFY(!h.form.IsImporting());
    QTest::qWait(100);
    QVERIFY(h.shown.isEmpty());
    QVERIFY(h.prompts.shownLists.isEmpty());
}

void TestUniverseDownload::noProxyAndRedirectsFollowed() {
    // A proxy set for the whole application is not used.
    QTcpServer deadProxy;
    QVERIFY(deadProxy.listen(QHostAddress::LocalHost, 0));
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(
        QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), deadProxy.serverPort()));
    TUniverseImportHarness h;
    h.server.answer("/old.xml", TLoopbackServer::Status(
                                    "301 Moved Permanently",
                                    "Location: " + h.server.address("/new.xml").toUtf8() + "\r\n"));
    h.server.answer("/new.xml", TLoopbackServer::OkXml("Galaxies=6\n"));
    const bool done = h.importFrom(h.server.address(QStringLiteral("/old.xml")));
    QNetworkProxy::setApplicationProxy(before);
    QVERIFY(done);
    QVERIFY2(h.shown.isEmpty(), h.shown.isEmpty() ? "" : qPrintable(h.shown[0].text));
    QCOMPARE(h.server.requests.size(), 2);
    QCOMPARE(h.edit("GalaxiesEd")->text(), QStringLiteral("6"));
    QVERIFY(!deadProxy.hasPendingConnections());
}

QTEST_MAIN(TestUniverseDownload)
#include "test_universe_download.moc"
