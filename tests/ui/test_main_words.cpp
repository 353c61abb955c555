// The main window's own words in the language chosen: the Save and Load
// buttons and their dialogs, the menus, the months of the dates, and the
// legend that fits the page in view.

#include "DatePickers.h"
#include "Main.h"
#include "MomentsQt.h"
#include "ReportView.h"
#include "flight/Interfaccia.h"
#include "support/MainWindowTest.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// KESTROVIA_SOURCE_DIR has to be a string literal, because it is joined to "/lang" at compile
// time. Expected words are read from the source tree's own language files, so a reworded
// translation needs no change here.
const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

QStringList ShippedLanguageNames() {
    QStringList names;
    // A language's name is its file's name without the four characters of ".lng": "Italiano.lng"
    // gives "Italiano".
    for (const QString& file : QDir(SourceLang).entryList({QStringLiteral("*.lng")}, QDir::Files))
        names << file.chopped(4);
    return names;
}

// A value of a language file, from its section.
QString LngValue(const QString& language, const QString& section, const QString& key) {
    // The file is read straight from the source tree, apart from the program's own loading, so the
    // two can be compared. A file that can't be opened gives an empty string.
    QFile file(SourceLang + QLatin1Char('/') + language + QStringLiteral(".lng"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Keys count only inside the wanted section, since another section may use the same key. The
    // "=" is part of the match, so "salva" doesn't stop at a "salvaflotta=" line. The match is
    // exact in case and allows no space before the "=".
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.trimmed() == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inSection && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    }
    // A key that isn't found gives the same empty result as a file that can't be opened.
    return QString();
}

// Menu captions mark their shortcut letter with "&", which the language file's value is compared
// without: "&About" becomes "About". The caption is taken by value, so the widget's text stays as
// it is.
QString Plain(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

// The rows come from the directory at run time, so a new .lng file is tested without being listed
// here.
void AddLanguageRows() {
    QTest::addColumn<QString>("language");
    for (const QString& name : ShippedLanguageNames())
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class TestMainWords : public TMainWindowTest {
    Q_OBJECT

  private:
    // The language has to be in the ini before Open() is called, so the order here matters. Null
    // means the ini couldn't be written, which is why each test verifies the window before using
    // it.
    std::unique_ptr<TFleetMain> OpenIn(const QString& language) {
        ShipLanguages(ShippedLanguageNames());
        QFile ini(IniPath());
        if (!ini.open(QIODevice::WriteOnly))
            return nullptr;
        ini.write("[Configurazione]\nlingua=" + language.toUtf8() + "\n");
        // Closing flushes the text to disk; until then the program could read an empty or partial
        // ini.
        ini.close();
        return Open();
    }

    // The title and filters of the file dialog a click opens; the dialog is
    // then cancelled, as the player would.
    static QPair<QString, QStringList> DialogOf(QToolButton* button) {
        QPair<QString, QStringList> seen;
        // A std::function gives the lambda a name by which it can post itself again.
        std::function<void()> look = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                // No file dialog is active yet, or another modal widget is; look again on the next
                // turn of the event loop.
                QTimer::singleShot(0, look);
                return;
            }
            seen = {dialog->windowTitle(), dialog->nameFilters()};
            dialog->reject();
        };
        // Queued before the click, because a modal dialog runs its own event loop inside the click
        // and the lines after it wait until the dialog closes. The timer fires in that inner loop.
        QTimer::singleShot(0, look);
        QTest::mouseClick(button, Qt::LeftButton);
        return seen;
    }

  private slots:
    void init() { QVERIFY(StartMainTest()); }
    void cleanup() { EndTest(); }

    void saveAndLoadSpeakTheLanguage_data() { AddLanguageRows(); }
    void saveAndLoadSpeakTheLanguage() {
        QFETCH(QString, language);
        auto window = OpenIn(language);
        QVERIFY(window);
        const QString english = QStringLiteral("English");
        // Each row holds a button's object name, its caption's key in the "Kestrovia" section and
        // its entry's key in the "menu" section.
        const struct {
            const char* button;
            const char* caption;
            const char* menu;
        } buttons[] = {{"SpeedButton1", "salva", "salvaflotta"},
                       {"SpeedButton2", "carica", "caricaflotta"}};
        for (const auto& b : buttons) {
            auto* button = Find<QToolButton>(*window, b.button);
            const QString caption = LngValue(language, QStringLiteral("Kestrovia"), b.caption);
            QCOMPARE(button->text(), caption);
            // Catches a caption left in English; the English row itself would always fail this.
            if (language != english)
                QVERIFY(caption != LngValue(english, QStringLiteral("Kestrovia"), b.caption));
            // Shown whole, or the picture alone where the row has no room.
            if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                QVERIFY(button->sizeHint().width() <= button->width());
            else
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);

            // The dialog: titled like the menu's entry, the filter named.
            window->SetFileDialogs(nullptr);
            const auto [title, filters] = DialogOf(button);
            QString entry = LngValue(language, QStringLiteral("menu"), b.menu);
            // The ellipsis is one character, so a single chop removes it; a space left before it
            // goes with the trim below.
            entry.chop(1); // "…"
            QCOMPARE(title, entry.trimmed());
            QCOMPARE(filters, QStringList{LngValue(language, QStringLiteral("Kestrovia"),
                                                   QStringLiteral("filtroflotta")) +
                                          QStringLiteral(" (*.flt)")});
        }
        QVERIFY(m_boxes.isEmpty());
    }

    void menusSpeakTheLanguage_data() { AddLanguageRows(); }
    void menusSpeakTheLanguage() {
        QFETCH(QString, language);
        auto window = OpenIn(language);
        QVERIFY(window);
        const QString english = QStringLiteral("English");
        const QString about = Plain(Find<QMenu>(*window, "About1")->title());
        const QString info = Plain(Find<QAction>(*window, "Info1")->text());
        QCOMPARE(about, LngValue(language, QStringLiteral("menu"), QStringLiteral("about")));
        QCOMPARE(info, LngValue(language, QStringLiteral("menu"), QStringLiteral("info")));
        if (language != english) {
            QVERIFY2(about != QLatin1String("About") && !info.contains(QLatin1String("About")),
                     qPrintable(about + " / " + info));
        }
    }

    // Languages are listed by hand because each needs the locale code that supplies the expected
    // month names.
    void datesTakeTheMonthsOfTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::newRow("Italiano") << "Italiano"
                                  << "it";
        QTest::newRow("Deutsch") << "Deutsch"
                                 << "de";
        QTest::newRow("Francais") << "Francais"
                                  << "fr";
        QTest::newRow("Hrvatski") << "Hrvatski"
                                  << "hr";
        QTest::newRow("Turkce") << "Turkce"
                                << "tr";
        QTest::newRow("English") << "English"
                                 << "en";
    }

    void datesTakeTheMonthsOfTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, code);
        auto window = OpenIn(language);
        QVERIFY(window);
        const QLocale words(code);
        // The system's formats (the user's), the language's month names.
        auto* picker = Find<QDateTimeEdit>(*window, "DateTimePicker2");
        picker->setDate(QDate(2027, 2, 3));
        QCOMPARE(picker->text(), words.toString(QDate(2027, 2, 3), PickerDateFormat()));
        // Month names show only where the format has "MMM" or "MMMM". With a numeric format, 3
        // February 2027 reads the same in both locales and the inequality below would fail
        // wrongly. English is left out because the C locale's months are English too.
        const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
        if (format.contains(QLatin1String("MMM")) && code != QLatin1String("en"))
            QVERIFY(picker->text() != QLocale::c().toString(QDate(2027, 2, 3), PickerDateFormat()));

        TypePlanets(*window);
        SetShipCount(window->Fleet(), 2, 10);
        auto* tabs = Find<QTabWidget>(*window, "PageControl1");
        tabs->setCurrentIndex(1);
        QTest::mouseClick(Find<QPushButton>(*window, "BitBtn2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QString header = Find<TReportView>(*window, "RichEdit1")->LineText(0);
        // The clock is read after the report is written, so midnight may fall between them: a
        // report dated 31 December and checked on 1 January still matches through addDays(-1).
        const QDate today = WallClockNow().date();
        QVERIFY2(header.contains(words.toString(today, format)) ||
                     header.contains(words.toString(today.addDays(-1), format)),
                 qPrintable(header));
        QVERIFY(m_boxes.isEmpty());
    }

    void theLegendFitsThePageInView_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Italiano") << "Italiano";
        QTest::newRow("Polski") << "Polski";
    }

    void theLegendFitsThePageInView() {
        QFETCH(QString, language);
        auto window = OpenIn(language);
        QVERIFY(window);
        auto* legend = Find<QLabel>(*window, "ReportLegend");
        // The label holds HTML, so its words are compared as plain text, where tags can't split
        // them. It is read afresh at each call, as the legend changes with the page.
        const auto shown = [legend] {
            QTextDocument text;
            text.setHtml(legend->text());
            return text.toPlainText();
        };
        const auto value = [&](const char* key) {
            return LngValue(language, QStringLiteral("Report"), QString::fromLatin1(key));
        };
        QTabBar* bar = Find<QTabWidget>(*window, "PageControl1")->tabBar();
        // Page 1 comes twice to show that the legend also changes back after page 0.
        for (const int page : {1, 0, 1}) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QCoreApplication::processEvents();
            const bool calculator = page == 1;
            QCOMPARE(shown().contains(value("legendaverde")), !calculator);
            QCOMPARE(shown().contains(value("legendabordeaux")), !calculator);
            QCOMPARE(shown().contains(value("legendablu")), calculator);
            QCOMPARE(shown().contains(value("legendarosso")), calculator);
            // Colours exist only in the markup, so the raw HTML is searched here: blue is written
            // "#0000ff" and green "#008000".
            QCOMPARE(legend->text().contains(QColor(0, 0, 255).name()), calculator);
            QCOMPARE(legend->text().contains(QColor(0, 128, 0).name()), !calculator);
        }
    }
};

QTEST_MAIN(TestMainWords)
#include "test_main_words.moc"
