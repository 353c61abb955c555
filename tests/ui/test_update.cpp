// The version check window against a real HTTP server on loopback.

#include "AppVersion.h"
#include "Endpoints.h"
#include "MessageBoxes.h"
#include "updateform.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A small HTTP/1.1 server: canned answers by path, every request recorded.
// A path without an answer is held open until release() is called.
class CannedServer : public QObject {
  public:
    CannedServer() {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                Serve(socket);
        });
    }

    void answer(const QByteArray& path, const QByteArray& response) { m_answers[path] = response; }
    void hold(const QByteArray& path) { m_answers.remove(path); }

    // Answers every held request with response.
    void release(const QByteArray& response) {
        for (QTcpSocket* socket : std::exchange(m_held, {}))
            Reply(socket, response);
    }

    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // The request heads in arrival order.
    QList<QByteArray> requests;
    qsizetype heldCount() const { return m_held.size(); }

    static QByteArray Ok(const QByteArray& body, const QByteArray& extraHeaders = {}) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
               "Content-Length: " +
               QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
    }
    static QByteArray Status500() {
        const QByteArray body = "<h1>broken</h1>";
        return "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

  private:
    void Serve(QTcpSocket* socket) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray& buffer = m_buffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            requests << head;
            const QByteArray path = head.split(' ').value(1);
            if (m_answers.contains(path))
                Reply(socket, m_answers.value(path));
            else
                m_held << socket;
        });
    }

    static void Reply(QTcpSocket* socket, const QByteArray& response) {
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QTcpSocket*> m_held;
};

QByteArray Page(const QByteArray& inner) {
    return "<html><body>" + inner + "</body></html>";
}

const QByteArray NewerPage = Page(
    R"(<p kestrovia_ver="0.1.2.0">get it at kestrovia_url="https://kestrovia.example/dl/k-0.1.2.0.zip"</p>)");

// The window under test, pointed at the server, with boxes and opened
// addresses recorded instead of shown or opened.
struct Harness {
    CannedServer server;
    TUpdate window;
    QList<boxes::Shown> boxesShown;
    boxes::ScopedRecorder recorder{[this](const boxes::Shown& box) { boxesShown << box; }};
    QList<QUrl> opened;
    QSignalSpy finished{&window, &TUpdate::checkFinished};

    Harness() {
        window.setVersionPageUrl(server.url(QStringLiteral("/version.html")));
        window.setHitCounterUrl(server.url(QStringLiteral("/hit")));
        window.setUrlOpener([this](const QUrl& url) { opened << url; });
        server.answer("/hit", CannedServer::Ok("1234"));
        window.show();
    }

    template <class T> T* get(const char* name) {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QLabel* label(const char* name) { return get<QLabel>(name); }
    QToolButton* button() { return get<QToolButton>("SpeedButton1"); }

    // Runs one check to its end.
    bool check() {
        const qsizetype before = finished.size();
        QTest::mouseClick(button(), Qt::LeftButton);
        return finished.size() > before || finished.wait(15000);
    }
};

QUrl ClosedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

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
    void downloadAddressOpensOnlyWebAddresses_data();
    void downloadAddressOpensOnlyWebAddresses();
    void linksOpenTheirAddresses();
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
    h.server.answer("/version.html", CannedServer::Ok(page));
    QVERIFY(h.check());

    QVERIFY(h.boxesShown.isEmpty());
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
    h.server.answer("/version.html", CannedServer::Ok(NewerPage));
    QVERIFY(h.check());
    QVERIFY(h.label("Label4")->isVisible());

    h.server.answer("/version.html", CannedServer::Ok(Page(R"(kestrovia_ver="0.1.1.99")")));
    QVERIFY(h.check());
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
    QVERIFY(!h.label("Label4")->isVisible());
}

void TestUpdate::longOrMarkedUpAnswerIsShownWholeAndPlain() {
    Harness h;
    const QByteArray address = "https://kestrovia.example/" + QByteArray(90, 'a') + ".zip";
    h.server.answer(
        "/version.html",
        CannedServer::Ok(R"(kestrovia_ver="<b>9</b>" kestrovia_url=")" + address + '"'));
    QVERIFY(h.check());
    QLabel* outcome = h.label("Label3");
    QLabel* link = h.label("Label4");
    QCOMPARE(outcome->text(), QStringLiteral("New version: <b>9</b> available"));
    QCOMPARE(outcome->textFormat(), Qt::PlainText);
    QCOMPARE(link->textFormat(), Qt::PlainText);
    QCOMPARE(link->text(), QString::fromLatin1(address));
    QCOMPARE(link->toolTip(), QString::fromLatin1(address));
    const QWidget* box = h.get<QGroupBox>("GroupBox1");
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
    h.server.answer("/version.html", CannedServer::Ok(NewerPage));
    QVERIFY(h.check()); // the labels now show an outcome the failure must keep
    const QString outcome = h.label("Label3")->text();
    const QString address = h.label("Label4")->text();
    h.server.requests.clear();

    h.window.setTimeLimit(300);
    if (failure == u"page500")
        h.server.answer("/version.html", CannedServer::Status500());
    else if (failure == u"pageRefused")
        h.window.setVersionPageUrl(ClosedPort());
    else if (failure == u"pageSilent")
        h.server.hold("/version.html");
    else if (failure == u"hit500")
        h.server.answer("/hit", CannedServer::Status500());
    else if (failure == u"hitRefused")
        h.window.setHitCounterUrl(ClosedPort());
    else if (failure == u"hitSilent")
        h.server.hold("/hit");

    QVERIFY(h.check());
    QCOMPARE(h.boxesShown.size(), 1);
    QCOMPARE(h.boxesShown[0].icon, QMessageBox::Critical);
    QCOMPARE(h.boxesShown[0].title, QStringLiteral("Kestrovia"));
    QVERIFY2(h.boxesShown[0].text.contains(expected, Qt::CaseInsensitive),
             qPrintable(h.boxesShown[0].text));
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
    h.server.answer("/version.html", CannedServer::Ok(Page(R"(kestrovia_ver="0.1.1.99")")));
    h.server.answer("/hit", CannedServer::Ok("1"));
    QVERIFY(h.check());
    QCOMPARE(h.boxesShown.size(), 1);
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
    h.server.answer("/version.html", CannedServer::Ok(page));
    QVERIFY(h.check());
    if (accepted) {
        QVERIFY(h.boxesShown.isEmpty());
        QCOMPARE(h.label("Label3")->text(), QStringLiteral("You have the last version!"));
    } else {
        QCOMPARE(h.boxesShown.size(), 1);
        QVERIFY(h.boxesShown[0].text.contains(QLatin1String("longer than 1048576 bytes")));
        QVERIFY(!h.label("Label3")->isVisible());
        QCOMPARE(h.server.requests.size(), 1); // the hit counter is not asked
    }
    QVERIFY(h.button()->isEnabled());
}

void TestUpdate::sendsHeadersAndKeepsCookies() {
    Harness h;
    h.server.answer("/version.html",
                    CannedServer::Ok(NewerPage, "Set-Cookie: kvsession=abc123; Path=/\r\n"));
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
    h.server.release(CannedServer::Ok(NewerPage));
    QTRY_COMPARE(h.finished.size(), 1);
    QCOMPARE(h.label("Label3")->text(), QStringLiteral("New version: 0.1.2.0 available"));
    QVERIFY(h.boxesShown.isEmpty());
    h.window.show();
    QVERIFY(h.label("Label3")->isVisible());
    QVERIFY(h.label("Label4")->isVisible());
    QVERIFY(h.button()->isEnabled());
}

void TestUpdate::destroyedDuringACheck() {
    CannedServer server;
    server.hold("/version.html");
    auto* window = new TUpdate;
    window->setVersionPageUrl(server.url(QStringLiteral("/version.html")));
    window->SpeedButton1Click();
    QTRY_COMPARE(server.heldCount(), 1);
    delete window; // at the end of the run, with the request pending
    server.release(CannedServer::Ok(NewerPage));
    QCoreApplication::processEvents();
    QCOMPARE(server.requests.size(), 1);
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
                    CannedServer::Ok(R"(kestrovia_ver="9.9.9.9" kestrovia_url=")" + address + '"'));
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
