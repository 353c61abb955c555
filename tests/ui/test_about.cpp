// The about box: its texts, its links and how it hides.

#include "AppVersion.h"
#include "Endpoints.h"
#include "AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

// The box under test with opened addresses recorded instead of opened, crediting
// the language files that ship.
struct Harness {
    QWidget main;
    TAboutBox box{&main};
    QList<QUrl> opened;

    explicit Harness(const QString& langFolder = SourceLang) {
        box.ListLanguages(langFolder);
        box.setUrlOpener([this](const QUrl& url) { opened << url; });
        main.show();
        box.show();
    }

    QLabel* label(const QString& name) {
        QLabel* child = box.findChild<QLabel*>(name);
        if (!child)
            qFatal("no label %s", qPrintable(name));
        return child;
    }

    // The text of every label, to compare the box before and after a hide.
    QStringList texts() {
        QStringList all;
        for (const QLabel* label : box.findChildren<QLabel*>())
            all << label->objectName() + QLatin1Char('=') + label->text();
        return all;
    }
};

QStringList LinkNames() {
    return {QStringLiteral("labelindHttp"), QStringLiteral("Label1"),
            QStringLiteral("CreditMail2"),  QStringLiteral("CreditMail3"),
            QStringLiteral("CreditMail4"),  QStringLiteral("CreditMail5"),
            QStringLiteral("CreditMail7"),  QStringLiteral("CreditMail8")};
}

// The credit rows' texts, top to bottom.
QStringList CreditTexts(TAboutBox& box) {
    QStringList texts;
    for (int row = 1;; ++row) {
        const QLabel* credit = box.findChild<QLabel*>(QStringLiteral("CreditLabel%1").arg(row));
        if (!credit)
            return texts;
        texts << credit->text();
    }
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

  private slots:
    void showsNameVersionAndCaptions();
    void showsTheLogo();
    void everyTextFitsInThePanel();
    void hides_data();
    void hides();
    void singleClickOnALinkDoesNothing();
    void doubleClickOpens_data();
    void doubleClickOpens();
    void creditsOnlyTheShippedFiles();
};

void TestAbout::showsNameVersionAndCaptions() {
    Harness h;
    QCOMPARE(h.box.objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(h.box.windowTitle(), QStringLiteral("Info"));
    // Nine languages ship: one row more than the box was drawn for, and rows
    // wider than it.
    QCOMPARE(h.box.height(), 323 + 16);
    QVERIFY(h.box.width() >= 298);
    QCOMPARE(h.box.minimumSize(), h.box.size());
    QCOMPARE(h.box.maximumSize(), h.box.size());
    QCOMPARE(h.label("ProductName")->text(), QStringLiteral("Kestrovia"));
    QCOMPARE(h.label("Version")->text(), QStringLiteral("Version: ") + GetVersionString());
    QCOMPARE(h.label("Version")->text(), QStringLiteral("Version: 0.1.1.99"));
    QCOMPARE(h.label("labelhome")->text(), QStringLiteral("Home page:"));
    QCOMPARE(h.label("labelindHttp")->text(), QString::fromLatin1(endpoints::HomePageUrl));
    QCOMPARE(h.label("Label1")->text(),
             QStringLiteral("(%1)").arg(QString::fromLatin1(endpoints::AuthorMail)));
    QCOMPARE(h.label("Label2")->text(), QStringLiteral("Language file:"));
    // The licence the program is released under, as the LICENSE file says.
    QVERIFY(h.label("LicenceLabel")->isVisible());
    QVERIFY(h.label("LicenceLabel")->text().contains(QStringLiteral("GPL-3.0-or-later")));
    const QStringList languages = {QStringLiteral("Deutsch"),
                                   QStringLiteral("English: Owen Pritchard"),
                                   QStringLiteral("Español: Lucía Arbenz"),
                                   QStringLiteral("Français: Élise Varlin"),
                                   QStringLiteral("Hrvatski: Davor Kralić"),
                                   QStringLiteral("Italiano: Tessa Morvani"),
                                   QStringLiteral("Nederlands: Joost van Elden"),
                                   QStringLiteral("Polski: Kasia Wróbel"),
                                   QStringLiteral("Türkçe: Emre Tanrıkulu")};
    QCOMPARE(CreditTexts(h.box), languages);
    for (int row = 0; row < languages.size(); ++row)
        QCOMPARE(h.label(QStringLiteral("CreditLabel%1").arg(row + 1))->y(), 144 + 16 * row);
    const QPushButton* close = h.box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    QCOMPARE(close->geometry(), QRect((h.box.width() - 75) / 2, 292 + 16, 75, 25));
    QPushButton* ok = h.box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    QCOMPARE(ok->text(), QStringLiteral("Chiudi"));
    QVERIFY(ok->isDefault());
    for (const QString& name : LinkNames()) {
        QVERIFY2(h.label(name)->font().underline(), qPrintable(name));
        QCOMPARE(h.label(name)->palette().color(QPalette::WindowText),
                 h.label(name)->palette().color(QPalette::Link));
    }
    QVERIFY(h.box.findChild<QFrame*>(QStringLiteral("Panel1"))->frameShadow() == QFrame::Sunken);
}

void TestAbout::showsTheLogo() {
    Harness h;
    const QImage logo(QStringLiteral(":/images/kestrovia_logo.jpg"));
    QCOMPARE(logo.size(), QSize(140, 140));
    QLabel* icon = h.label(QStringLiteral("ProgramIcon"));
    QVERIFY(!icon->pixmap().isNull());
    QVERIFY(icon->hasScaledContents());
    QCOMPARE(icon->geometry(), QRect(8, 8, 65, 65));
}

void TestAbout::everyTextFitsInThePanel() {
    Harness h;
    const QFrame* panel = h.box.findChild<QFrame*>(QStringLiteral("Panel1"));
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 8 + 9 + 6 + 1); // the licence's row too
    for (const QLabel* label : labels) {
        QVERIFY2(panel->contentsRect().contains(label->geometry()),
                 qPrintable(label->objectName()));
        if (!label->text().isEmpty())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        for (const QLabel* other : labels)
            if (other != label)
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(label->objectName() + QLatin1Char('/') + other->objectName()));
    }
    QVERIFY(h.box.rect().contains(panel->geometry()));
    const QPushButton* close = h.box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    QVERIFY(h.box.rect().contains(close->geometry()));
    QVERIFY(close->y() > panel->geometry().bottom());
}

void TestAbout::hides_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Return") << "return";
    QTest::newRow("Chiudi") << "chiudi";
    QTest::newRow("close button") << "close";
}

void TestAbout::hides() {
    QFETCH(QString, how);
    auto* h = new Harness;
    QVERIFY(QTest::qWaitForWindowExposed(&h->box));
    const QStringList before = h->texts();
    h->main.setEnabled(false); // as the phalanx dialog leaves it
    QPointer<TAboutBox> box = &h->box;

    if (how == u"enter")
        QTest::keyClick(&h->box, Qt::Key_Enter);
    else if (how == u"return")
        QTest::keyClick(&h->box, Qt::Key_Return);
    else if (how == u"chiudi")
        QTest::mouseClick(h->box.findChild<QPushButton*>(QStringLiteral("OKButton")),
                          Qt::LeftButton);
    else
        QVERIFY(h->box.close());

    QTRY_VERIFY(!h->box.isVisible());
    QVERIFY(box); // hidden, never destroyed
    QVERIFY(h->main.isEnabled());
    QVERIFY(h->opened.isEmpty());

    h->box.show(); // shown again, unchanged
    QVERIFY(h->box.isVisible());
    QCOMPARE(h->texts(), before);
    delete h;
}

void TestAbout::singleClickOnALinkDoesNothing() {
    Harness h;
    for (const QString& name : LinkNames())
        QTest::mouseClick(h.label(name), Qt::LeftButton);
    QVERIFY(h.opened.isEmpty());
    QVERIFY(h.box.isVisible());
}

void TestAbout::doubleClickOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address"); // empty: nothing opens
    auto mail = [](const char* address) {
        return QStringLiteral("mailto:") + QString::fromLatin1(address);
    };
    QTest::newRow("home page") << "labelindHttp" << QString::fromLatin1(endpoints::HomePageUrl);
    QTest::newRow("author") << "Label1" << mail(endpoints::AuthorMail);
    QTest::newRow("English") << "CreditMail2" << mail(endpoints::TranslatorMailEnglish);
    QTest::newRow("Spanish") << "CreditMail3" << mail(endpoints::TranslatorMailSpanish);
    QTest::newRow("French") << "CreditMail4" << mail(endpoints::TranslatorMailFrench);
    QTest::newRow("Croatian") << "CreditMail5" << mail(endpoints::TranslatorMailCroatian);
    QTest::newRow("Dutch") << "CreditMail7" << mail(endpoints::TranslatorMailDutch);
    QTest::newRow("Polish") << "CreditMail8" << mail(endpoints::TranslatorMailPolish);
    QTest::newRow("product name is no link") << "ProductName"
                                             << "";
    QTest::newRow("credit name is no link") << "CreditLabel1"
                                            << "";
    QTest::newRow("home page heading is no link") << "labelhome"
                                                  << "";
}

void TestAbout::doubleClickOpens() {
    QFETCH(QString, name);
    QFETCH(QString, address);
    Harness h;
    QTest::mouseDClick(h.label(name), Qt::LeftButton);
    if (address.isEmpty()) {
        QVERIFY(h.opened.isEmpty());
    } else {
        QCOMPARE(h.opened, QList<QUrl>{QUrl(address)});
        QVERIFY(!h.opened[0].toString().contains(QLatin1Char('(')));
    }
}

void TestAbout::creditsOnlyTheShippedFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"Polski.lng", "Espanol.lng", "Turkce.lng"})
        QVERIFY(QFile::copy(SourceLang + QLatin1Char('/') + QLatin1String(name),
                            dir.filePath(QLatin1String(name))));
    QFile own(dir.filePath(QStringLiteral("Klingon.lng"))); // names no language of its own
    QVERIFY(own.open(QIODevice::WriteOnly));
    QVERIFY(own.write("[menu]\nfile=File\n") > 0);
    own.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder.lng"))); // no file
    QVERIFY(QFile::copy(SourceLang + QStringLiteral("/Deutsch.lng"),
                        dir.filePath(QStringLiteral("Deutsch.txt"))));

    Harness h(dir.path());
    QCOMPARE(CreditTexts(h.box),
             (QStringList{QStringLiteral("Español: Lucía Arbenz"), QStringLiteral("Klingon"),
                          QStringLiteral("Polski: Kasia Wróbel"),
                          QStringLiteral("Türkçe: Emre Tanrıkulu")}));
    QCOMPARE(h.box.height(), 323); // four rows: the height it was drawn with
    QCOMPARE(h.label(QStringLiteral("CreditMail1"))->text(),
             QStringLiteral("(%1)").arg(QString::fromLatin1(endpoints::TranslatorMailSpanish)));
    QTest::mouseDClick(h.label(QStringLiteral("CreditMail3")), Qt::LeftButton);
    QCOMPARE(h.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:") +
                                        QString::fromLatin1(endpoints::TranslatorMailPolish))});
    QCOMPARE(h.box.findChildren<QLabel*>(QRegularExpression("^CreditMail")).size(), 2);

    // Listing again replaces the rows; a missing folder credits none.
    h.box.ListLanguages(dir.filePath(QStringLiteral("missing")));
    QVERIFY(CreditTexts(h.box).isEmpty());
    QVERIFY(h.box.findChildren<QLabel*>(QRegularExpression("^Credit")).isEmpty());
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
