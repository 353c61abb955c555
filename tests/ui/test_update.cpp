// The version check window against a real HTTP server on loopback: what it
// shows, the addresses it opens and its texts.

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

class TestUpdate : public QObject {
    Q_OBJECT

  private slots:
    void startsWithItsCaptionsAndTheProgramVersion();
    void captionsFitTheirControls();
    void outcome_data();
    void outcome();
    void sameVersionAfterANewOneHidesTheAddress();
    void longOrMarkedUpAnswerIsShownWholeAndPlain();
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
    // A page without the version information announces nothing.
    const QString none = QStringLiteral("No version information found");
    QTest::newRow("no keys") << "0.1.1.99" << QByteArray(R"(<html><body>Moved elsewhere"</body>)")
                             << none << false << "";
    QTest::newRow("not-found page")
        << "0.1.1.99"
        << QByteArray("<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1>"
                      "<p>The requested URL was not found on this server.</p></body></html>")
        << none << false << "";
    QTest::newRow("new version without address")
        << "0.1.1.99" << Page(R"(kestrovia_ver="0.1.2.0")") << none << false << "";
    QTest::newRow("address without version")
        << "0.1.1.99" << Page(R"(kestrovia_url="https://k.example/a")") << none << false << "";
    QTest::newRow("both versions empty")
        << "" << QByteArray(R"(xx kestrovia_ver="" yy)") << last << false << "";
}

void TestUpdate::outcome() {
    QFETCH(QString, local);
    QFETCH(QByteArray, page);
    QFETCH(QString, outcome);
    QFETCH(bool, addressShown);
    QFETCH(QString, address);

    TUpdateHarness h;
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
    TUpdateHarness h;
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
    TUpdateHarness h;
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
    TUpdateHarness h;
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
    TUpdateHarness h;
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
    QTest::addColumn<QString>("none"); // a page without the version information
    const QStringList italian = {"Aggiorna",
                                 "La tua versione: ",
                                 "Collegamenti:",
                                 "Pagina della versione",
                                 "Contatore web",
                                 "Controlla la nuova versione"};
    const QStringList italianChecking = {"Controllo in corso...attendere", "Annulla"};
    QTest::newRow("English") << "English" << QStringList{"Update",      "Your version: ",
                                                         "Links:",      "Version check page",
                                                         "Web counter", "Check new version"}
                             << QStringList{"Working...please wait", "Cancel"}
                             << "New version: 0.1.2.0 available"
                             << "You have the last version!"
                             << "No version information found";
    QTest::newRow("Italiano") << "Italiano" << italian << italianChecking
                              << "Nuova versione: 0.1.2.0 disponibile"
                              << "Hai l'ultima versione!"
                              << "Nessuna informazione sulla versione trovata";
    QTest::newRow("built-in texts")
        << "" << italian << italianChecking << "Nuova versione: 0.1.2.0 disponibile"
        << "Hai l'ultima versione!"
        << "Nessuna informazione sulla versione trovata";
    QTest::newRow("Hrvatski") << "Hrvatski" << QStringList{"Ažuriranje", "Vaša verzija: ",
                                                           "Poveznice:", "Stranica verzije",
                                                           "Web brojač", "Provjeri novu verziju"}
                              << QStringList{"Provjeravam...pričekajte", "Odustani"}
                              << "Nova verzija: 0.1.2.0 dostupna"
                              << "Imate najnoviju verziju!"
                              << "Nisu pronađeni podaci o verziji";
}

void TestUpdate::textsOfTheChosenLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, checking);
    QFETCH(QString, outcome);
    QFETCH(QString, last);
    QFETCH(QString, none);
    TLingua texts = BuiltInTexts();
    if (!language.isEmpty()) {
        TNullLanguageTarget windows;
        LoadLanguage(KESTROVIA_SOURCE_DIR "/lang", language.toStdString(), texts, windows);
    }
    TUpdateHarness h;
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

    h.server.answer("/version.html", TLoopbackServer::Ok("<title>404 Not Found</title>"));
    QVERIFY(h.check());
    QCOMPARE(h.label("Label3")->text(), none);
    QVERIFY(!h.label("Label4")->isVisible());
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
