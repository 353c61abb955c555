// The version check window against a real HTTP server on loopback.

#include "AppVersion.h"
#include "Endpoints.h"
#include "MessageBoxes.h"
#include "localisation/LanguagePass.h"
#include "support/LoopbackServer.h"
#include "support/NullLanguageTarget.h"
#include "support/WindowFixture.h"
#include "Update.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

QByteArray Page(const QByteArray& inner) {
    return "<html><body>" + inner + "</body></html>";
}

const QByteArray NewerPage = Page(
    R"(<p kestrovia_ver="0.1.2.0">get it at kestrovia_url="https://kestrovia.example/dl/k-0.1.2.0.zip"</p>)");

// The version check window under test, pointed at the server, with boxes
// and opened addresses recorded instead of shown or opened.
struct Harness : TWindowFixture<TUpdate> {
    TLoopbackServer server;
    QList<QUrl> opened;
    QSignalSpy finished{&window, &TUpdate::checkFinished};

    Harness() {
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

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

  private slots:
    void startsWithItsCaptionsAndTheProgramVersion();
    void captionsFitTheirControls();
    void outcome_data();
    void outcome();
    void sameVersionAfterANewOneHidesTheAddress();
    void longOrMarkedUpAnswerIsShownWholeAndPlain();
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
    void downloadAddressOpensOnlyWebAddresses_data();
    void downloadAddressOpensOnlyWebAddresses();
    void linksOpenTheirAddresses();
    void textsOfTheChosenLanguage_data();
    void textsOfTheChosenLanguage();
    void hidingEnablesTheMainWindow_data();
    void hidingEnablesTheMainWindow();
};

void TestUpdate::startsWithItsCaptionsAndTheProgramVersion() {
    TUpdate window;
    QCOMPARE(window.objectName(), QStringLiteral("Update"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Update"));
    auto text = [&](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("Label1"), QStringLiteral("Your version: "));
    QCOMPARE(text("Label2"), GetVersionString());
    QCOMPARE(text("Label2"), QStringLiteral("0.1.1.99"));
    QCOMPARE(text("Label5"), QStringLiteral("I connect her:"));
    QCOMPARE(text("Label6"), QStringLiteral("Version check page"));
    QCOMPARE(text("Label7"), QStringLiteral("Web conter"));
    QCOMPARE(window.findChild<QToolButton*>("SpeedButton1")->text(),
             QStringLiteral("Check new version"));
    QVERIFY(window.findChild<QToolButton*>("SpeedButton1")->autoRaise());
    QCOMPARE(window.findChild<QLabel*>("Label6")->toolTip(),
             QString::fromLatin1(endpoints::VersionPageHint));
    QCOMPARE(window.findChild<QLabel*>("Label7")->toolTip(),
             QString::fromLatin1(endpoints::HitCounterUrl));
    QCOMPARE(window.versionPageUrl(), QUrl(QString::fromLatin1(endpoints::VersionPageUrl)));
    QCOMPARE(window.hitCounterUrl(), QUrl(QString::fromLatin1(endpoints::HitCounterUrl)));
    window.show();
    QVERIFY(!window.findChild<QLabel*>("Label3")->isVisible());
    QVERIFY(!window.findChild<QLabel*>("Label4")->isVisible());
    QVERIFY(window.findChild<QGroupBox*>("GroupBox1")->isVisible());
}

void TestUpdate::captionsFitTheirControls() {
    TUpdate window;
    window.setLocalVersion(QStringLiteral("0.1.1.99"));
    window.show();
    const auto labels = window.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text().isEmpty())
            continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                 qPrintable(label->objectName()));
    }
    const QLabel* yours = window.findChild<QLabel*>("Label1");
    const QLabel* version = window.findChild<QLabel*>("Label2");
    QVERIFY(!yours->geometry().intersects(version->geometry()));
    QToolButton* button = window.findChild<QToolButton*>("SpeedButton1");
    button->setText(QStringLiteral("Working...please wait"));
    QVERIFY(button->width() >= button->sizeHint().width());
    QVERIFY(window.rect().contains(button->geometry()));
}

void TestUpdate::outcome_data() {
    QTest::addColumn<QString>("local");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("addressShown");
    QTest::addColumn<QString>("address");

    const QString last = QStringLiteral("You have the last version!");
    QTest::newRow("same version")
        << "0.1.1.99"
        << Page(R"(kestrovia_ver="0.1.1.99" kestrovia_url="https://kestrovia.example/dl")") << last
        << false << "";
    QTest::newRow("newer") << "0.1.1.99" << NewerPage << "New version: 0.1.2.0 available" << true
                           << "https://kestrovia.example/dl/k-0.1.2.0.zip";
    QTest::newRow("older is announced as new")
        << "0.1.1.99" << Page(R"(kestrovia_ver="0.1.0.5" kestrovia_url="https://k.example/old")")
        << "New version: 0.1.0.5 available" << true << "https://k.example/old";
    QTest::newRow("trailing blank is announced as new")
        << "0.1.1.99" << Page(R"(kestrovia_ver="0.1.1.99 " kestrovia_url="https://k.example/a")")
        << "New version: 0.1.1.99  available" << true << "https://k.example/a";
    QTest::newRow("key twice, first wins")
        << "0.1.1.99"
        << Page(R"(kestrovia_ver="0.1.2.0" kestrovia_url="https://k.example/first" )"
                R"(kestrovia_ver="0.1.1.99" kestrovia_url="https://k.example/second")")
        << "New version: 0.1.2.0 available" << true << "https://k.example/first";
    QTest::newRow("no closing quote")
        << "0.1.1.99" << QByteArray(R"(kestrovia_url="https://k.example/a" kestrovia_ver="0.2.0.0)")
        << "New version: 0.2.0.0 available" << true << "https://k.example/a";
    QTest::newRow("no keys") << "0.1.1.99" << QByteArray(R"(<html><body>Moved elsewhere"</body>)")
                             << "New version: ved elsewhere available" << true << "ved elsewhere";
    QTest::newRow("both versions empty")
        << "" << QByteArray(R"(xx kestrovia_ver="" yy)") << last << false << "";
}

void TestUpdate::outcome() {
    QFETCH(QString, local);
    QFETCH(QByteArray, page);
    QFETCH(QString, outcome);
    QFETCH(bool, addressShown);
    QFETCH(QString, address);

    Harness h;
    h.window.setLocalVersion(local);
    h.server.answer("/version.html", TLoopbackServer::Ok(page));
    QVERIFY(h.check());

    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.label("Label2")->text(), local);
    QCOMPARE(h.label("Label3")->text(), outcome);
    QVERIFY(h.label("Label3")->isVisible());
    QCOMPARE(h.label("Label4")->isVisible(), addressShown);
    if (addressShown) {
        QCOMPARE(h.label("Label4")->text(), address);
        QVERIFY(h.label("Label4")->width() >= h.label("Label4")->sizeHint().width());
        QTest::mouseDClick(h.label("Label4"), Qt::LeftButton);
        if (address.startsWith(QLatin1String("https://")))
            QCOMPARE(h.opened, QList<QUrl>{QUrl(address)});
        else
            QVERIFY(h.opened.isEmpty());
    }
    QCOMPARE(h.button()->text(), QStringLiteral("Check new version"));
    QVERIFY(h.button()->isEnabled());
    QVERIFY(!h.window.isChecking());
    QCOMPARE(h.server.requests.size(), 2);
}

void TestUpdate::sameVersionAfterANewOneHidesTheAddress() {
    Harness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    h.server.answer("/version.html", TLoopbackServer::Ok(NewerPage));
    QVERIFY(h.check());
    QVERIFY(h.label("Label4")->isVisible());

    h.server.answer("/version.html", TLoopbackServer::Ok(Page(R"(kestrovia_ver="0.1.1.99")")));
    QVERIFY(h.check());
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
    QVERIFY(!h.label("Label4")->isVisible());
}

void TestUpdate::longOrMarkedUpAnswerIsShownWholeAndPlain() {
    Harness h;
    const QByteArray address = "https://kestrovia.example/" + QByteArray(90, 'a') + ".zip";
    h.server.answer(
        "/version.html",
        TLoopbackServer::Ok(R"(kestrovia_ver="<b>9</b>" kestrovia_url=")" + address + '"'));
    QVERIFY(h.check());
    QLabel* outcome = h.label("Label3");
    QLabel* link = h.label("Label4");
    QCOMPARE(outcome->text(), QStringLiteral("New version: <b>9</b> available"));
    QCOMPARE(outcome->textFormat(), Qt::PlainText);
    QCOMPARE(link->textFormat(), Qt::PlainText);
    QCOMPARE(link->text(), QString::fromLatin1(address));
    QCOMPARE(link->toolTip(), QString::fromLatin1(address));
    const QWidget* box = h.find<QGroupBox>("GroupBox1");
    QVERIFY(h.window.width() > 339);
    QVERIFY(box->rect().contains(link->geometry()));
    QVERIFY(h.window.rect().contains(box->geometry()));
}

void TestUpdate::failedCheckShowsTheErrorBoxAndKeepsTheLabels_data() {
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

void TestUpdate::failedCheckShowsTheErrorBoxAndKeepsTheLabels() {
    QFETCH(QString, failure);
    QFETCH(QString, expected);
    QFETCH(int, requests);

    Harness h;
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

void TestUpdate::pageSizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exactly the limit") << TUpdate::MaxPageBytes << true;
    QTest::newRow("one byte over") << TUpdate::MaxPageBytes + 1 << false;
    QTest::newRow("far over") << 8 * TUpdate::MaxPageBytes << false;
}

void TestUpdate::pageSizeLimit() {
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    Harness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    QByteArray page = R"(kestrovia_ver="0.1.1.99")";
    page += QByteArray(size - page.size(), 'x');
    h.server.answer("/version.html", TLoopbackServer::Ok(page));
    QVERIFY(h.check());
    if (accepted) {
        QVERIFY(h.shown.isEmpty());
        QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
    } else {
        QCOMPARE(h.shown.size(), 1);
        QVERIFY(h.shown[0].text.contains(QLatin1String("longer than 1048576 bytes")));
        QVERIFY(!h.label("Label3")->isVisible());
        QCOMPARE(h.server.requests.size(), 1); // the hit counter is not asked
    }
    QVERIFY(h.button()->isEnabled());
}

void TestUpdate::sendsHeadersAndKeepsCookies() {
    Harness h;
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

void TestUpdate::windowsStayResponsiveWhileTheServerWaits() {
    Harness h;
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

void TestUpdate::destroyedDuringACheck() {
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

void TestUpdate::dripIsRefusedAtTheTimeLimit() {
    // Each byte comes within the time limit of the one before: only the limit
    // of the whole download ends it.
    THostileServer drip(THostileServer::Kind::Drip, std::chrono::milliseconds(200));
    QVERIFY(drip.listening());
    Harness h;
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

void TestUpdate::cancelEndsTheCheck() {
    THostileServer drip(THostileServer::Kind::Drip);
    QVERIFY(drip.listening());
    Harness h;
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

void TestUpdate::endlessHeadersAreCutOffAtOnce_data() {
    QTest::addColumn<bool>("cancel"); // else refused at the time limit
    QTest::newRow("refused") << false;
    QTest::newRow("cancelled") << true;
}

// A server that sends header lines for ever: once the check is refused or
// cancelled, the server sees its connection closed within a second, and the
// window goes away without waiting for the network.
void TestUpdate::endlessHeadersAreCutOffAtOnce() {
    QFETCH(bool, cancel);
    THostileServer endless(THostileServer::Kind::EndlessHeaders);
    QVERIFY(endless.listening());
    QList<boxes::Shown> shown;
    boxes::ScopedRecorder recorder{[&](const boxes::Shown& box) { shown << box; }};
    auto* window = new TUpdate;
    window->setVersionPageUrl(endless.url(QStringLiteral("/version.html")));
    window->setTimeLimit(cancel ? 30000 : 700);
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
        QVERIFY2(shown[0].text.startsWith(QLatin1String("No answer from")),
                 qPrintable(shown[0].text));
    QTRY_VERIFY_WITH_TIMEOUT(endless.closedByClient(), 1000);
    QVERIFY(endless.closedAt() - stopped < std::chrono::seconds(1));

    QElapsedTimer clock;
    clock.start();
    window->close();
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void TestUpdate::downloadAddressOpensOnlyWebAddresses_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QByteArray("https://kestrovia.example/dl/k.zip") << true;
    QTest::newRow("http") << QByteArray("http://kestrovia.example/dl/k.zip") << true;
    QTest::newRow("upper-case scheme") << QByteArray("HTTPS://kestrovia.example/") << true;
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("mailto") << QByteArray("mailto:someone@kestrovia.example") << false;
    QTest::newRow("windows path") << QByteArray("C:\\Windows\\system32\\calc.exe") << false;
    QTest::newRow("relative") << QByteArray("setup.exe") << false;
    QTest::newRow("no host") << QByteArray("http:///path") << false;
}

void TestUpdate::downloadAddressOpensOnlyWebAddresses() {
    QFETCH(QByteArray, address);
    QFETCH(bool, opened);
    Harness h;
    h.server.answer("/version.html",
                    TLoopbackServer::Ok(R"(kestrovia_ver="9.9.9.9" kestrovia_url=")" + address + '"'));
    QVERIFY(h.check());
    QCOMPARE(h.label("Label4")->text(), QString::fromLatin1(address));
    QTest::mouseClick(h.label("Label4"), Qt::LeftButton); // a single click opens nothing
    QVERIFY(h.opened.isEmpty());
    QTest::mouseDClick(h.label("Label4"), Qt::LeftButton);
    QCOMPARE(h.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(h.opened[0], QUrl(QString::fromLatin1(address)));
}

void TestUpdate::linksOpenTheirAddresses() {
    Harness h;
    QLabel* page = h.label("Label6");
    QLabel* counter = h.label("Label7");
    QVERIFY(page->font().underline());
    QVERIFY(counter->font().underline());
    QCOMPARE(page->palette().color(QPalette::WindowText), page->palette().color(QPalette::Link));

    QTest::mouseClick(counter, Qt::LeftButton); // the counter needs a double-click
    QVERIFY(h.opened.isEmpty());
    QTest::mouseClick(page, Qt::LeftButton);
    QCOMPARE(h.opened, QList<QUrl>{h.window.versionPageUrl()});
    h.opened.clear();
    QTest::mouseDClick(counter, Qt::LeftButton);
    QCOMPARE(h.opened, QList<QUrl>{h.window.hitCounterUrl()});
    QCOMPARE(counter->toolTip(), h.window.hitCounterUrl().toString());
    QVERIFY(h.server.requests.isEmpty());
}

void TestUpdate::textsOfTheChosenLanguage_data() {
    QTest::addColumn<QString>("language"); // empty: the built-in texts
    QTest::addColumn<QStringList>("captions"); // title, Label1, Label5, Label6, Label7, button
    QTest::addColumn<QStringList>("checking"); // button, Cancel while a check runs
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("last");
    const QStringList italian = {"Aggiorna",
                                 "La tua versione: ",
                                 "Collegamenti:",
                                 "Pagina della versione",
                                 "Contatore web",
                                 "Controlla la nuova versione"};
    const QStringList italianChecking = {"Controllo in corso...attendere", "Annulla"};
    QTest::newRow("English") << "English"
                             << QStringList{"Update", "Your version: ", "Links:",
                                            "Version check page", "Web counter",
                                            "Check new version"}
                             << QStringList{"Working...please wait", "Cancel"}
                             << "New version: 0.1.2.0 available"
                             << "You have the last version!";
    QTest::newRow("Italiano") << "Italiano" << italian << italianChecking
                              << "Nuova versione: 0.1.2.0 disponibile"
                              << "Hai l'ultima versione!";
    QTest::newRow("built-in texts") << "" << italian << italianChecking
                                    << "Nuova versione: 0.1.2.0 disponibile"
                                    << "Hai l'ultima versione!";
}

void TestUpdate::textsOfTheChosenLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, checking);
    QFETCH(QString, outcome);
    QFETCH(QString, last);
    TLingua texts = BuiltInTexts();
    if (!language.isEmpty()) {
        TNullLanguageTarget windows;
        LoadLanguage(KESTROVIA_SOURCE_DIR "/lang", language.toStdString(), texts, windows);
    }
    Harness h;
    h.window.setLocalVersion(QStringLiteral("0.1.1.99"));
    h.server.answer("/version.html", TLoopbackServer::Ok(NewerPage));
    QVERIFY(h.check()); // an outcome shown before the language is applied
    h.window.ApplyTexts(texts);

    const QStringList shown = {h.window.windowTitle(),  h.label("Label1")->text(),
                               h.label("Label5")->text(), h.label("Label6")->text(),
                               h.label("Label7")->text(), h.button()->text()};
    QCOMPARE(shown, captions);
    QCOMPARE(h.label("Label3")->text(), outcome);
    QCOMPARE(h.label("Label2")->text(), QStringLiteral("0.1.1.99"));
    for (const QLabel* label : h.window.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                 qPrintable(label->objectName()));
    }
    QVERIFY(!h.label("Label1")->geometry().intersects(h.label("Label2")->geometry()));

    h.server.hold("/version.html");
    QTest::mouseClick(h.button(), Qt::LeftButton);
    QTRY_COMPARE(h.server.heldCount(), 1);
    QToolButton* cancel = h.find<QToolButton>("CancelButton");
    QCOMPARE((QStringList{h.button()->text(), cancel->text()}), checking);
    QVERIFY(h.button()->width() >= h.button()->sizeHint().width());
    QVERIFY(cancel->width() >= cancel->sizeHint().width());
    QVERIFY(h.window.rect().contains(h.button()->geometry()));
    QVERIFY(h.window.rect().contains(cancel->geometry()));
    QVERIFY(!cancel->geometry().intersects(h.button()->geometry()));
    h.server.release(TLoopbackServer::Ok(Page(R"(kestrovia_ver="0.1.1.99")")));
    QTRY_COMPARE(h.finished.size(), 2);
    QCOMPARE(h.label("Label3")->text(), last);
    QCOMPARE(h.button()->text(), captions.last());
}

void TestUpdate::hidingEnablesTheMainWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "close";
    QTest::newRow("hide") << "hide";
}

void TestUpdate::hidingEnablesTheMainWindow() {
    QFETCH(QString, how);
    QWidget main;
    main.show();
    main.setEnabled(false);
    QPointer<TUpdate> window = new TUpdate(&main);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(!main.isEnabled());
    if (how == u"close")
        QVERIFY(window->close());
    else
        window->hide();
    QVERIFY(window); // hidden, not destroyed
    QVERIFY(!window->isVisible());
    QVERIFY(main.isEnabled());
    window->show();
    QCOMPARE(window->findChild<QLabel*>("Label2")->text(), GetVersionString());
    delete window;
}

QTEST_MAIN(TestUpdate)
#include "test_update.moc"
