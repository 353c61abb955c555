// What the main window keeps from one run to the next, the "Lingua" menu and
// the language of the very first start.

#include "Main.h"
#include "MessageBoxes.h"
#include "RadioGroup.h"
#include "ReportView.h"
#include "SpinEdit.h"
#include "localisation/IniFile.h"
#include "support/InputNoteView.h"
#include "support/MainWindowTest.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Runs a main window through several starts in one test and checks what carries over. A test
// either writes the file at IniPath() itself or lets a first window change its controls and go
// away, then opens another window and reads its controls. Inner blocks end the first window before
// the next one opens, so the two share nothing but what was left on disk. The language tests call
// ShipLanguages() before the window is made, and take their expected words from the .lng files in
// SourceLang through Lng().
const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

// A file that cannot be opened gives a null string, so a later startsWith() or contains() fails
// the test. No text mode is set: line ends arrive as they are on disk.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Replaces the whole file. The count written is compared with the UTF-8 size, not with the length
// of the string, because one accented letter takes two bytes. The file closes on return, so the
// text is on disk before a window is opened.
bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Looks up one text of a language file below SourceLang, loading the file anew at each call. A
// missing key gives "?", which makes the comparison in the test fail visibly instead of matching
// an empty caption.
QString Lng(const char* file, const char* section, const char* key) {
    return QString::fromStdString(
        TIniFile::Load((SourceLang + QLatin1Char('/') + QLatin1String(file)).toStdString())
            .ReadString(section, key, "?"));
}

} // namespace

class TestMainMemory : public TMainWindowTest {
    Q_OBJECT

  private slots:
    // Qt Test calls init() and cleanup() around each test function and each data row, so rows do
    // not see the files of the row before. If the check in here fails, the test function itself is
    // not run.
    void init() { QVERIFY(StartMainTest()); }
    void cleanup() { EndTest(); }

    // ------------------------------------------------------------ memory

    void windowAndInputsAreRememberedAcrossARestart() {
        // Lines of others stay.
        QVERIFY(WriteText(IniPath(), QStringLiteral("; mine\n[Altro]\nchiave=valore\n")));
        QPoint place;
        {
            auto window = Open();
            window->resize(760, 470);
            window->move(30, 40);
            QCoreApplication::processEvents();
            // The expected place is what the window reports after its events are handled, not the
            // 30, 40 asked for, since the window system may put it elsewhere.
            place = window->pos();
            Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
            Find<QLineEdit>(*window, "Edit4")->setText(QStringLiteral("4"));
            Find<QLineEdit>(*window, "Edit5")->setText(QStringLiteral("321"));
            Find<QLineEdit>(*window, "Edit6")->setText(QStringLiteral("15"));
            Find<TSpinEdit>(*window, "SpinEdit1")->setValue(7);
            Find<TRadioGroup>(*window, "RGPartenza")->SetItemIndex(1);
            Find<QRadioButton>(*window, "RadioButton2")->setChecked(true);
            Find<QCheckBox>(*window, "CheckBox1")->setChecked(true);
            // The values are to be stored on closing, so a refused close ends the test here. The
            // window itself is destroyed at the end of the block.
            QVERIFY(window->close());
        }
        const QString ini = ReadText(IniPath());
        // The foreign comment, section and key must still open the file unchanged. As that opening
        // text has no [Window] in it, the section checked next has to stand after it.
        QVERIFY(ini.startsWith(QStringLiteral("; mine\n[Altro]\nchiave=valore\n")));
        QVERIFY(ini.contains(QStringLiteral("[Window]")));

        auto window = Open();
        QCOMPARE(window->size(), QSize(760, 470));
        QCOMPARE(window->pos(), place);
        QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>(*window, "Edit4")->text(), QStringLiteral("4"));
        QCOMPARE(Find<QLineEdit>(*window, "Edit5")->text(), QStringLiteral("321"));
        QCOMPARE(Find<QLineEdit>(*window, "Edit6")->text(), QStringLiteral("15"));
        QCOMPARE(Find<TSpinEdit>(*window, "SpinEdit1")->value(), 7);
        QCOMPARE(Find<TRadioGroup>(*window, "RGPartenza")->ItemIndex(), 1);
        // This test sets no picker, so the enabled state has to come with the restored choices:
        // item 1 of the group here, the second radio button for DateTimePicker5 below.
        QVERIFY(Find<QDateTimeEdit>(*window, "DateTimePicker3")->isEnabled());
        QVERIFY(Find<QRadioButton>(*window, "RadioButton2")->isChecked());
        QVERIFY(!Find<QRadioButton>(*window, "RadioButton1")->isChecked());
        QVERIFY(Find<QDateTimeEdit>(*window, "DateTimePicker5")->isEnabled());
        QVERIFY(Find<QCheckBox>(*window, "CheckBox1")->isChecked());
        QVERIFY(m_boxes.isEmpty());
    }

    void withoutTheKeysTheWindowStartsAsDesigned() {
        QPoint place;
        QSize size;
        {
            // Records the designed place and size. The window goes out of scope without close(),
            // and the check after the block demands that merely opening it has left no ini file.
            auto window = Open();
            place = window->pos();
            size = window->size();
            QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
        }
        QVERIFY(!QFile::exists(IniPath()));
        // Keys of the section that cannot be read leave their part as designed.
        QVERIFY(WriteText(IniPath(), QStringLiteral("[Window]\nLeft=x\nTop=\nWidth=-3\n"
                                                    "Height=100\nPage=9\nSpinEdit1=\n"
                                                    "RGPartenza=5\n")));
        auto window = Open();
        QCOMPARE(window->pos(), place);
        QCOMPARE(window->size(), size);
        QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
        QCOMPARE(Find<TRadioGroup>(*window, "RGPartenza")->ItemIndex(), 0);
        QCOMPARE(Find<TSpinEdit>(*window, "SpinEdit1")->value(), 30);
    }

    void missionHoldAndMomentsAreRemembered() {
        const QDate today = QDateTime::currentDateTimeUtc().date();
        // Arrival and calculator are counted from today, so they lie in the future on whatever day
        // the test runs. The departure has a fixed date in 2020 and is therefore past.
        const QDateTime arrival(today.addDays(3), QTime(13, 45, 10), Qt::UTC);
        const QDateTime departure(QDate(2020, 1, 2), QTime(7, 8, 9), Qt::UTC);
        const QDateTime calculator(today.addDays(1), QTime(22, 0, 30), Qt::UTC);
        {
            auto window = Open();
            Find<QComboBox>(*window, "MissionBox")->setCurrentIndex(2);
            Find<QSpinBox>(*window, "HoldEdit")->setValue(5);
            // Both pickers of a pair are given the whole moment, date and time, because after the
            // restart either one is compared with the full value.
            Find<QDateTimeEdit>(*window, "DateTimePicker2")->setDateTime(arrival);
            Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDateTime(arrival);
            Find<TRadioGroup>(*window, "RGPartenza")->SetItemIndex(1);
            Find<QDateTimeEdit>(*window, "DateTimePicker4")->setDateTime(departure);
            Find<QDateTimeEdit>(*window, "DateTimePicker3")->setDateTime(departure);
            Find<QDateTimeEdit>(*window, "DateTimePicker6")->setDateTime(calculator);
            Find<QDateTimeEdit>(*window, "DateTimePicker5")->setDateTime(calculator);
            QVERIFY(window->close());
        }
        auto window = Open();
        QCOMPARE(Find<QComboBox>(*window, "MissionBox")->currentIndex(), 2);
        QCOMPARE(Find<QSpinBox>(*window, "HoldEdit")->value(), 5);
        // Moments still ahead must return complete: 13:45:10 three days from now, in both pickers.
        // The departure further down keeps its 07:08:09 but trades 2020-01-02 for today.
        for (const char* name : {"DateTimePicker1", "DateTimePicker2"})
            QCOMPARE(Find<QDateTimeEdit>(*window, name)->dateTime(), arrival);
        for (const char* name : {"DateTimePicker5", "DateTimePicker6"})
            QCOMPARE(Find<QDateTimeEdit>(*window, name)->dateTime(), calculator);
        // A departure in the past comes back at its time of day today.
        for (const char* name : {"DateTimePicker3", "DateTimePicker4"})
            QCOMPARE(Find<QDateTimeEdit>(*window, name)->dateTime(),
                     QDateTime(today, departure.time(), Qt::UTC));
        QVERIFY(Find<QDateTimeEdit>(*window, "DateTimePicker3")->isEnabled());
        QVERIFY(m_boxes.isEmpty());
    }

    void aWindowLargerThanTheScreenIsFittedIntoIt_data() {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QSize>("size");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Too large in both directions. On a free area of 1920x1040 at 0,0 this stores the place
        // 40,30 and the size 2220x1240, so moving alone cannot make it fit.
        QTest::newRow("larger") << area.topLeft() + QPoint(40, 30)
                                << area.size() + QSize(300, 200);
        // Small enough, but placed too near the corner. On the same area the place is 1819,939,
        // and a width of 720 would end at x = 2538, far beyond 1919.
        QTest::newRow("reaching out") << area.bottomRight() - QPoint(100, 100) << QSize(720, 450);
    }

    void aWindowLargerThanTheScreenIsFittedIntoIt() {
        QFETCH(QPoint, stored);
        QFETCH(QSize, size);
        QVERIFY(WriteText(IniPath(), QStringLiteral("[Window]\nLeft=%1\nTop=%2\nWidth=%3\n"
                                                    "Height=%4\n")
                                         .arg(stored.x())
                                         .arg(stored.y())
                                         .arg(size.width())
                                         .arg(size.height())));
        auto window = Open();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Fitting is judged by the window's corner and its inner size; the message gives the
        // geometry found, as the area differs from machine to machine.
        QVERIFY2(area.contains(QRect(window->pos(), window->size())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->width())
                                .arg(window->height())));
        // Fitting may shrink the stored size but must not enlarge it.
        QVERIFY(window->width() <= size.width() && window->height() <= size.height());
    }

    // At -30000 no part of the window could be seen. Here the exact corner of the primary screen
    // is expected, with the stored size kept, whereas the fitting test above asks just for a place
    // inside the area.
    void aPlaceOffEveryScreenGoesToThePrimaryScreen() {
        QVERIFY(WriteText(IniPath(), QStringLiteral("[Window]\nLeft=-30000\nTop=-30000\n"
                                                    "Width=700\nHeight=420\n")));
        auto window = Open();
        const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window->pos(), primary.topLeft());
        QCOMPARE(window->size(), QSize(700, 420));
    }

    void exitStoresTheWindowToo() {
        {
            auto window = Open();
            Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
            Find<QLineEdit>(*window, "Edit4")->setText(QStringLiteral("8"));
            // A Qt request to quit has an effect only while an event loop is running, so the
            // action is triggered from within RunEventLoop(). The test does not call close(): the
            // action has to hide the window and see to the storing.
            QVERIFY(RunEventLoop([&] { Find<QAction>(*window, "Exit1")->trigger(); }));
            QVERIFY(!window->isVisible());
        }
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("flotta.dat"))));
        auto window = Open();
        QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>(*window, "Edit4")->text(), QStringLiteral("8"));
    }

    // ------------------------------------------------------------ languages

    void theLanguageInUseIsChecked() {
        ShipLanguages();
        QVERIFY(WriteText(IniPath(), QStringLiteral("[Configurazione]\nlingua=\n")));
        auto window = Open();
        // Nothing may be checked before a choice is made, so the marks found further down come
        // from the entries triggered.
        QVERIFY(CheckedLanguages(*window).isEmpty());
        QAction* english = LanguageEntry(*window, QStringLiteral("English"));
        QAction* italiano = LanguageEntry(*window, QStringLiteral("Italiano"));
        QVERIFY(english && italiano);
        QVERIFY(english->isCheckable() && english->actionGroup());
        QVERIFY(english->actionGroup()->isExclusive());
        english->trigger();
        QCOMPARE(CheckedLanguages(*window), QStringList{QStringLiteral("English")});
        english->trigger(); // again: stays checked
        QCOMPARE(CheckedLanguages(*window), QStringList{QStringLiteral("English")});
        italiano->trigger();
        QCOMPARE(CheckedLanguages(*window), QStringList{QStringLiteral("Italiano")});
        // Destroys the first window before the second is made. Assigning Open() directly would
        // build the new one while the old one still lives. There is no close() either, so the
        // choice must be kept without it.
        window.reset();

        window = Open();
        QCOMPARE(CheckedLanguages(*window), QStringList{QStringLiteral("Italiano")});
    }

    void firstStartTakesTheSystemLanguage_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QStringList>("shipped");
        QTest::addColumn<QString>("taken"); // empty: the built-in texts
        const QStringList both{QStringLiteral("English"), QStringLiteral("Italiano")};
        // The language decides, not the country: Italian as used in Switzerland takes Italiano. A
        // language without a file, such as German in this set, falls back to English.
        QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Switzerland) << both
                                 << "Italiano";
        QTest::newRow("English") << QLocale(QLocale::English) << both << "English";
        QTest::newRow("German") << QLocale(QLocale::German) << both << "English";
        QTest::newRow("no English shipped")
            << QLocale(QLocale::French) << QStringList{QStringLiteral("Italiano")} << "";
        // An Italian system without the Italian file keeps the built-in texts, which are Italian
        // already, and does not fall back to the English file.
        QTest::newRow("no Italian shipped")
            << QLocale(QLocale::Italian) << QStringList{QStringLiteral("English")} << "";

        // Every shipped file names its language's code.
        QStringList all;
        // Cuts the four characters of ".lng", so Deutsch.lng becomes Deutsch. The list is read
        // from the source folder: a language added there joins these rows by itself, but needs a
        // row below to have its own choice tested.
        for (const QString& file : QDir(SourceLang).entryList({QStringLiteral("*.lng")}))
            all << file.chopped(4);
        const struct {
            const char* row;
            QLocale system;
            const char* taken;
        } everyFile[] = {
            {"German", QLocale(QLocale::German, QLocale::Austria), "Deutsch"},
            {"Spanish", QLocale(QLocale::Spanish, QLocale::Mexico), "Espanol"},
            {"French", QLocale(QLocale::French, QLocale::Canada), "Francais"},
            {"Croatian", QLocale(QLocale::Croatian), "Hrvatski"},
            {"Dutch", QLocale(QLocale::Dutch, QLocale::Belgium), "Nederlands"},
            {"Polish", QLocale(QLocale::Polish), "Polski"},
            {"Turkish", QLocale(QLocale::Turkish), "Turkce"},
            {"Italian", QLocale(QLocale::Italian), "Italiano"},
            {"English", QLocale(QLocale::English, QLocale::UnitedKingdom), "English"},
            {"Japanese", QLocale(QLocale::Japanese), "English"},
            {"Portuguese", QLocale(QLocale::Portuguese, QLocale::Brazil), "English"},
        };
        // The prefix keeps the tags apart from the rows above, which also use names such as German
        // and Italian.
        for (const auto& r : everyFile)
            QTest::addRow("all files, %s", r.row) << r.system << all << r.taken;
        QTest::newRow("German not shipped")
            << QLocale(QLocale::German)
            << QStringList{QStringLiteral("English"), QStringLiteral("Polski")} << "English";
    }

    void firstStartTakesTheSystemLanguage() {
        QFETCH(QLocale, system);
        QFETCH(QStringList, shipped);
        QFETCH(QString, taken);
        ShipLanguages(shipped);
        {
            auto window = Open(system);
            const QString title = Find<QGroupBox>(*window, "GroupBox4")->title();
            if (taken.isEmpty()) {
                QCOMPARE(title, QStringLiteral("Composizione flotta"));
                QVERIFY(CheckedLanguages(*window).isEmpty());
                // Falling back to the built-in texts is not a choice, so nothing may be written
                // and the next start is again a first one.
                QVERIFY(!QFile::exists(IniPath()));
            } else {
                QCOMPARE(title, Lng(qPrintable(taken + QStringLiteral(".lng")),
                                    "Composizione flotta", "titolo"));
                QCOMPARE(CheckedLanguages(*window), QStringList{taken});
                // Read while the window is still open: the language must be stored at the start,
                // not on closing.
                QCOMPARE(TIniFile::Load(IniPath().toStdString())
                             .ReadString("Configurazione", "lingua", "?"),
                         taken.toStdString());
            }
        }
        // Later starts keep what is stored, whatever the system says.
        if (!taken.isEmpty()) {
            // The second start reports a system language that would lead elsewhere: Italian when
            // English was taken, English in the other cases. Were the system asked again, the
            // checked entry would differ.
            auto window = Open(
                QLocale(taken == QStringLiteral("English") ? QLocale::Italian : QLocale::English));
            QCOMPARE(CheckedLanguages(*window), QStringList{taken});
        }
    }

    void textsWithoutCaptionsFollowTheLanguage() {
        ShipLanguages();
        // Declared before the window, so it is destroyed after it; the window is handed its
        // address.
        QWidget about;
        auto* close = new QPushButton(QStringLiteral("Chiudi"), &about);
        close->setObjectName(QStringLiteral("OKButton"));
        // Built here instead of through Open(), so that the about box and the system language are
        // set before show().
        auto window = std::make_unique<TFleetMain>(Folder(), Folder());
        window->SetAboutBox(&about);
        window->SetSystemLocale(QLocale(QLocale::Italian));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(close->text(), QStringLiteral("Chiudi"));

        // A search without solutions says so in the counter.
        TypePlanets(*window);
        SetShipCount(window->Fleet(), 1, 10);
        Find<QPushButton>(*window, "BitBtn1")->click();
        QCoreApplication::processEvents();
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(),
                 Lng("Italiano.lng", "Main fleet", "nessuna"));

        LanguageEntry(*window, QStringLiteral("English"))->trigger();
        QCOMPARE(close->text(), Lng("English.lng", "Kestrovia", "chiudi"));
        // The language's start lines replace the report, and its count goes
        // with it.
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(), QStringLiteral("-"));
        auto* edit = Find<QLineEdit>(*window, "FlottaEd1");
        edit->setFocus();
        // Focus needs an active window and may arrive late, hence the wait; a key sent earlier
        // could miss the field's normal handling.
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_X);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(ShownNote(*window).text, Lng("English.lng", "Kestrovia", "solonumeri"));
        // Without this, the comparison above would also pass if the English file held the same
        // words as the built-in warning.
        QVERIFY(ShownNote(*window).text != BuiltInWarning);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestMainMemory)
#include "test_main_memory.moc"
