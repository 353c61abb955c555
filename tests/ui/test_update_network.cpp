// The version check against a real HTTP server on loopback: failures, the
// page size limit, headers and cookies, slow and endless answers, cancel.

#include "AppVersion.h"
#include "Endpoints.h"
#include "MessageBoxes.h"
#include "localisation/LanguagePass.h"
#include "support/NullLanguageTarget.h"
#include "support/UpdateHarness.h"
#include "Update.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class TestUpdateNetwork : public QObject {
    Q_OBJECT

  private slots:
    void failedCheckShowsTheErrorBoxAndKeepsTheLabels_data();
    void failedCheckShowsTheErrorBoxAndKeepsTheLabels();
    void pageSizeLimit_data();
    void pageSizeLimit();
    void sendsHeadersAndKeepsCookies();
    void windowsStayResponsiveWhileTheServerWaits();
    void destroyedDuringACheck();
    void dripIsRefusedAtTheTimeLimit();
    void cancelEndsTheCheck();
    void endlessHeadersAreCutOffAtOnce_data();
    void endlessHeadersAreCutOffAtOnce();
};

void TestUpdateNetwork::failedCheckShowsTheErrorBoxAndKeepsTheLabels_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("expected"); // part of the error box's text
    QTest::addColumn<int>("requests");     // that reached the server in the failing check
    QTest::newRow("version page answers 500") << "page500"
                                              << "Internal Server Error" << 1;
    QTest::newRow("version page refused") << "pageRefused"
                                          << "refused" << 0;
    QTest::newRow("version page never answers") << "pageSilent"
                                                << "No answer from" << 1;
    QTest::newRow("hit counter answers 500") << "hit500"
                                             << "Internal Server Error" << 2;
    QTest::newRow("hit counter refused") << "hitRefused"
                                         << "refused" << 1;
    QTest::newRow("hit counter never answers") << "hitSilent"
                                               << "No answer from" << 2;
}

void TestUpdateNetwork::failedCheckShowsTheErrorBoxAndKeepsTheLabels() {
    QFETCH(QString, failure);
    QFETCH(QString, expected);
    QFETCH(int, requests);

    TUpdateHarness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    h.server.answer("/version.html", TLoopbackServer::Ok(NewerPage));
    QVERIFY(h.check()); // the labels now show an outcome the failure must keep
    const QString outcome = h.label("Label3")->text();
    const QString address = h.label("Label4")->text();
    h.server.requests.clear();

    h.window.setTimeLimit(300);
    if (failure == u"page500")
        h.server.answer("/version.html", TLoopbackServer::Status500());
    else if (failure == u"pageRefused")
        h.window.setVersionPageUrl(ClosedLoopbackPort());
    else if (failure == u"pageSilent")
        h.server.hold("/version.html");
    else if (failure == u"hit500")
        h.server.answer("/hit", TLoopbackServer::Status500());
    else if (failure == u"hitRefused")
        h.window.setHitCounterUrl(ClosedLoopbackPort());
    else if (failure == u"hitSilent")
        h.server.hold("/hit");

    QVERIFY(h.check());
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].icon, QMessageBox::Critical);
    QCOMPARE(h.shown[0].title, QStringLiteral("Kestrovia"));
    QVERIFY2(h.shown[0].text.contains(expected, Qt::CaseInsensitive),
             qPrintable(h.shown[0].text));
    QCOMPARE(h.server.requests.size(), requests);
    QCOMPARE(h.label("Label3")->text(), outcome);
    QCOMPARE(h.label("Label4")->text(), address);
    QVERIFY(h.label("Label3")->isVisible());
    QVERIFY(h.label("Label4")->isVisible());
    QCOMPARE(h.button()->text(), QStringLiteral("Check new version"));
    QVERIFY(h.button()->isEnabled());

    // The user can try again, and a good answer is taken.
    h.window.setVersionPageUrl(h.server.url(QStringLiteral("/version.html")));
    h.window.setHitCounterUrl(h.server.url(QStringLiteral("/hit")));
    h.server.answer("/version.html", TLoopbackServer::Ok(Page(R"(kestrovia_ver="0.1.1.99")")));
    h.server.answer("/hit", TLoopbackServer::Ok("1"));
    QVERIFY(h.check());
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
}

void TestUpdateNetwork::pageSizeLimit_data() {
    QTest::addColumn<qint64>("headerLines"); // bytes of filler header lines in the answer
    QTest::addColumn<qint64>("size");        // of the whole answer; 0: no body beyond the key
    QTest::addColumn<bool>("accepted");
    const qint64 limit = TUpdate::MaxPageBytes;
    QTest::newRow("exactly the limit") << qint64(0) << limit << true;
    QTest::newRow("one byte over") << qint64(0) << limit + 1 << false;
    QTest::newRow("far over") << qint64(0) << 8 * limit << false;
    QTest::newRow("header lines and body exactly the limit") << qint64(64 * 1024) << limit << true;
    QTest::newRow("header lines make it one byte over") << qint64(64 * 1024) << limit + 1 << false;
    QTest::newRow("header lines alone over") << 2 * limit << qint64(0) << false;
}

// The limit holds for the whole answer: status line, header lines and body.
void TestUpdateNetwork::pageSizeLimit() {
    QFETCH(qint64, headerLines);
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QByteArray filler;
    // Each line its own name: the network library joins the values of lines
    // that share one.
    for (int line = 0; filler.size() < headerLines; ++line)
        filler += "X-Filler-" + QByteArray::number(line) + ": " + QByteArray(980, 'f') + "\r\n";
    const QByteArray key = R"(kestrovia_ver="0.1.1.99")";
    const auto answerWith = [&](qint64 pad) {
        return TLoopbackServer::Ok(key + QByteArray(pad, 'x'), filler);
    };
    QByteArray answer = answerWith(0);
    // The body's length is in the head: pad until the whole answer has its size.
    for (qint64 pad = 0; size > 0 && answer.size() != size;) {
        pad += size - answer.size();
        answer = answerWith(pad);
    }
    if (size > 0)
        QCOMPARE(answer.size(), size);
    TUpdateHarness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    h.server.answer("/version.html", answer);
    QVERIFY(h.check());
    if (accepted) {
        QVERIFY2(h.shown.isEmpty(), h.shown.isEmpty() ? "" : qPrintable(h.shown[0].text));
        QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
    } else {
        QCOMPARE(h.shown.size(), 1);
        QVERIFY2(h.shown[0].text.contains(QLatin1String("longer than 1048576 bytes")),
                 qPrintable(h.shown[0].text));
        QVERIFY(!h.label("Label3")->isVisible());
        QCOMPARE(h.server.requests.size(), 1); // the hit counter is not asked
    }
    QVERIFY(h.button()->isEnabled());
}

void TestUpdateNetwork::sendsHeadersAndKeepsCookies() {
    TUpdateHarness h;
    h.server.answer("/version.html",
                    TLoopbackServer::Ok(NewerPage, "Set-Cookie: kvsession=abc123; Path=/\r\n"));
    QVERIFY(h.check());
    QCOMPARE(h.server.requests.size(), 2);
    QVERIFY(h.server.requests[0].startsWith("GET /version.html HTTP/1.1"));
    QVERIFY(h.server.requests[1].startsWith("GET /hit HTTP/1.1"));
    for (const QByteArray& request : h.server.requests) {
        const QList<QByteArray> lines = request.split('\n');
        auto header = [&](const QByteArray& name) {
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith(name.toLower() + ':'))
                    return line.mid(name.size() + 1).trimmed();
            return QByteArray();
        };
        QCOMPARE(header("Accept"), QByteArray("text/html, */*"));
        QCOMPARE(header("User-Agent"),
                 QByteArray("Mozilla/3.0 (compatible; Indy Library;Kestrovia updater)"));
        if (&request == &h.server.requests[0])
            QVERIFY(header("Cookie").isEmpty());
        else
            QCOMPARE(header("Cookie"), QByteArray("kvsession=abc123"));
    }

    // Kept for the run: the next check sends it with the version page too.
    QVERIFY(h.check());
    QCOMPARE(h.server.requests.size(), 4);
    QVERIFY(h.server.requests[2].contains("kvsession=abc123"));
}

void TestUpdateNetwork::windowsStayResponsiveWhileTheServerWaits() {
    TUpdateHarness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    h.server.hold("/version.html");
    QWidget other;
    other.show();

    QTest::mouseClick(h.button(), Qt::LeftButton);
    QTRY_COMPARE(h.server.heldCount(), 1);
    QVERIFY(h.window.isChecking());
    QCOMPARE(h.button()->text(), QStringLiteral("Working...please wait"));
    QVERIFY(!h.button()->isEnabled());

    // Timers fire and other windows take events while the reply is held.
    QTimer timer;
    timer.setSingleShot(true);
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(10);
    QVERIFY(fired.wait(5000));
    bool delivered = false;
    QMetaObject::invokeMethod(
        &other, [&] { delivered = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(delivered);
    QVERIFY(h.window.isChecking());

    // A second click does not start a second check.
    QTest::mouseClick(h.button(), Qt::LeftButton);
    h.window.SpeedButton1Click();
    QCOMPARE(h.server.requests.size(), 1);

    // The links work meanwhile, and the window may be closed: the check ends
    // in the hidden window.
    QTest::mouseClick(h.label("Label6"), Qt::LeftButton);
    QCOMPARE(h.opened.size(), 1);
    h.window.close();
    QVERIFY(!h.window.isVisible());
    h.server.release(TLoopbackServer::Ok(NewerPage));
    QTRY_COMPARE(h.finished.size(), 1);
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("New version: 0.1.2.0 available"));
    QVERIFY(h.shown.isEmpty());
    h.window.show();
    QVERIFY(h.label("Label3")->isVisible());
    QVERIFY(h.label("Label4")->isVisible());
    QVERIFY(h.button()->isEnabled());
}

void TestUpdateNetwork::destroyedDuringACheck() {
    TLoopbackServer server;
    server.hold("/version.html");
    auto* window = new TUpdate;
    window->setVersionPageUrl(server.url(QStringLiteral("/version.html")));
    window->SpeedButton1Click();
    QTRY_COMPARE(server.heldCount(), 1);
    delete window; // at the end of the run, with the request pending
    server.release(TLoopbackServer::Ok(NewerPage));
    QCoreApplication::processEvents();
    QCOMPARE(server.requests.size(), 1);
}

void TestUpdateNetwork::dripIsRefusedAtTheTimeLimit() {
    // Each byte comes within the time limit of the one before: only the limit
    // of the whole download ends it.
    THostileServer drip(THostileServer::Kind::Drip, std::chrono::milliseconds(200));
    QVERIFY(drip.listening());
    TUpdateHarness h;
    h.window.setVersionPageUrl(drip.url(QStringLiteral("/version.html")));
    h.window.setTimeLimit(1500);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(h.check());
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 1400 && took < 4000, qPrintable(QString::number(took)));
    QVERIFY(drip.bytesSent() > 5);
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].text, QStringLiteral("No answer from %1 within 1.5 seconds.")
                                       .arg(drip.url(QStringLiteral("/version.html")).toString()));
    QVERIFY(!h.label("Label3")->isVisible());
    QVERIFY(h.button()->isEnabled());
    QCOMPARE(h.button()->text(), QStringLiteral("Check new version"));
}

void TestUpdateNetwork::cancelEndsTheCheck() {
    THostileServer drip(THostileServer::Kind::Drip);
    QVERIFY(drip.listening());
    TUpdateHarness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    h.server.answer("/version.html", TLoopbackServer::Ok(NewerPage));
    QVERIFY(h.check()); // an outcome that the cancelled check leaves
    QToolButton* cancel = h.find<QToolButton>("CancelButton");
    QVERIFY(!cancel->isVisible());

    h.window.setVersionPageUrl(drip.url(QStringLiteral("/version.html")));
    QTest::mouseClick(h.button(), Qt::LeftButton);
    QTRY_COMPARE(drip.connections(), 1);
    QVERIFY(h.window.isChecking());
    QVERIFY(cancel->isVisible());
    QVERIFY(cancel->isEnabled());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(h.window.rect().contains(cancel->geometry()));
    QVERIFY(!cancel->geometry().intersects(h.button()->geometry()));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(h.finished.size(), 2);
    QVERIFY(!h.window.isChecking());
    QVERIFY(!cancel->isVisible());
    QVERIFY(h.button()->isEnabled());
    QCOMPARE(h.button()->text(), QStringLiteral("Check new version"));
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("New version: 0.1.2.0 available"));
    QTRY_VERIFY_WITH_TIMEOUT(drip.closedByClient(), 1000);
    QTest::qWait(50);
    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.finished.size(), 2);

    // The next check runs as usual.
    h.window.setVersionPageUrl(h.server.url(QStringLiteral("/version.html")));
    h.server.answer("/version.html", TLoopbackServer::Ok(Page(R"(kestrovia_ver="0.1.1.99")")));
    QVERIFY(h.check());
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
}

void TestUpdateNetwork::endlessHeadersAreCutOffAtOnce_data() {
    QTest::addColumn<bool>("cancel"); // else refused at the size limit
    QTest::newRow("refused") << false;
    QTest::newRow("cancelled") << true;
}

// A server that sends header lines for ever: once the check is refused or
// cancelled, the server sees its connection closed within a second, and the
// window goes away without waiting for the network.
void TestUpdateNetwork::endlessHeadersAreCutOffAtOnce() {
    QFETCH(bool, cancel);
    THostileServer endless(THostileServer::Kind::EndlessHeaders);
    QVERIFY(endless.listening());
    QList<boxes::Shown> shown;
    boxes::ScopedRecorder recorder{[&](const boxes::Shown& box) { shown << box; }};
    auto* window = new TUpdate;
    window->setVersionPageUrl(endless.url(QStringLiteral("/version.html")));
    // The time limit is far off: a refusal comes from the size limit.
    window->setTimeLimit(30000);
    QSignalSpy finished(window, &TUpdate::checkFinished);
    std::chrono::steady_clock::time_point stopped;
    connect(window, &TUpdate::checkFinished, window,
            [&] { stopped = std::chrono::steady_clock::now(); });
    window->show();
    QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    QTRY_VERIFY(endless.bytesSent() > 200000);
    if (cancel)
        QTest::mouseClick(window->findChild<QToolButton*>("CancelButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(shown.size(), cancel ? 0 : 1);
    if (!cancel)
        QCOMPARE(shown[0].text, QStringLiteral("The answer of %1 is longer than 1048576 bytes.")
                                    .arg(endless.url(QStringLiteral("/version.html")).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(endless.closedByClient(), 1000);
    QVERIFY(endless.closedAt() - stopped < std::chrono::seconds(1));
    // A little of what the server sent lies in the buffers of the two
    // sockets; the program took about the limit, not what 30 seconds carry.
    if (!cancel)
        QVERIFY2(endless.bytesSent() < 16 * TUpdate::MaxPageBytes,
                 qPrintable(QString::number(endless.bytesSent())));

    QElapsedTimer clock;
    clock.start();
    window->close();
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestUpdateNetwork)
#include "test_update_network.moc"
