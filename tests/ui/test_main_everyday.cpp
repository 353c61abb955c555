// Everyday use of the main window: the shortcuts, the editing keys of the
// inputs, what the window keeps from one run to the next, the "Lingua" menu
// and the language of the very first start.

#include "LanguageMenu.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "RadioGroup.h"
#include "ReportView.h"
#include "Shortcuts.h"
#include "SpinEdit.h"
#include "localisation/IniFile.h"
#include "support/FileDialogDouble.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");
const QString BuiltInWarning = QStringLiteral("Attenzione !!! Usa solo valori numerici");

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString Lng(const char* file, const char* section, const char* key) {
    return QString::fromStdString(
        TIniFile::Load((SourceLang + QLatin1Char('/') + QLatin1String(file)).toStdString())
            .ReadString(section, key, "?"));
}

} // namespace

class TestMainEveryday : public TWindowTest {
    Q_OBJECT

  private:
    TFixedFileDialogs m_dialogs;

    QString Folder() const { return m_dir->path(); }
    QString IniPath() const { return m_dir->filePath(QStringLiteral("kestrovia.ini")); }

    void ShipLanguages(const QStringList& names = {QStringLiteral("English"),
                                                   QStringLiteral("Italiano")}) {
        QVERIFY(QDir(Folder()).mkpath(QStringLiteral("lang")));
        for (const QString& name : names)
            QVERIFY(QFile::copy(
                SourceLang + QLatin1Char('/') + name + QStringLiteral(".lng"),
                m_dir->filePath(QStringLiteral("lang/") + name + QStringLiteral(".lng"))));
    }

    std::unique_ptr<TFleetMain> Open(const QLocale& system = QLocale(QLocale::English)) {
        auto window = std::make_unique<TFleetMain>(Folder(), Folder());
        window->SetFileDialogs(&m_dialogs);
        window->SetSystemLocale(system);
        return Opened(std::move(window));
    }

    static QAction* LanguageEntry(const TFleetMain& window, const QString& name) {
        for (QAction* entry : Find<QMenu>(window, "Confgurazioni1")->actions()) {
            if (LanguageNameOfEntry(entry) == name)
                return entry;
        }
        return nullptr;
    }

    static QStringList CheckedLanguages(const TFleetMain& window) {
        QStringList checked;
        for (QAction* entry : Find<QMenu>(window, "Confgurazioni1")->actions()) {
            if (entry->isChecked())
                checked.append(LanguageNameOfEntry(entry)); // the file's name
        }
        return checked;
    }

  private slots:
    void init() {
        QVERIFY(StartTest());
        m_dialogs = TFixedFileDialogs();
    }

    void cleanup() {
        EndTest();
    }

    // ------------------------------------------------------------ shortcuts

    void enterRunsTheTabsPlanner_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("counter");
        QTest::newRow("tolerance") << 0 << "SpinEdit1"
                                   << "Label10";
        QTest::newRow("return time") << 0 << "DateTimePicker1"
                                     << "Label10";
        QTest::newRow("departure item") << 0 << "RGPartenza"
                                        << "Label10";
        QTest::newRow("target galaxy") << 1 << "Edit4"
                                       << "Label13";
        QTest::newRow("target planet") << 1 << "Edit6"
                                       << "Label13";
        QTest::newRow("round trip") << 1 << "CheckBox1"
                                    << "Label13";
        QTest::newRow("calculator mode") << 1 << "RadioButton1"
                                         << "Label13";
    }

    void enterRunsTheTabsPlanner() {
        QFETCH(int, page);
        QFETCH(QString, input);
        QFETCH(QString, counter);
        auto window = Open();
        SetShipCount(window->Fleet, 1, 10);
        Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(page);
        QWidget* control = window->Control(input);
        QVERIFY(control);
        if (auto* group = qobject_cast<TRadioGroup*>(control))
            control = group->Item(0);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
        auto* label = window->Control<QLabel>(counter);
        const QString before = label->text();
        const QString help = Find<TReportView>(*window, "RichEdit1")->toPlainText();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(label->text() != before);
        QVERIFY(Find<TReportView>(*window, "RichEdit1")->toPlainText() != help);

        // The keypad's Enter too.
        Find<TReportView>(*window, "RichEdit1")->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCoreApplication::processEvents();
        QVERIFY(!Find<TReportView>(*window, "RichEdit1")->toPlainText().isEmpty());
        QVERIFY(m_boxes.isEmpty());
    }

    void enterInACountRunsThePlannerInView() {
        auto window = Open();
        SetShipCount(window->Fleet, 1, 10);
        Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
        auto* edit = Find<QLineEdit>(*window, "FlottaEd1");
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(), QStringLiteral("-"));
        QVERIFY(Find<QLabel>(*window, "Label13")->text() != QStringLiteral("-"));
        // Escape neither runs anything nor warns.
        Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(0);
        QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(), QStringLiteral("-"));
        QVERIFY(edit->hasFocus());
        QVERIFY(m_boxes.isEmpty());
    }

    void saveAndLoadKeys() {
        auto window = Open();
        auto* edit = Find<QLineEdit>(*window, "FlottaEd2");
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        SetShipCount(window->Fleet, 2, 77);
        m_dialogs.name = m_dir->filePath(QStringLiteral("mine.flt"));

        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(m_dialogs.saves, 1);
        QVERIFY(QFile::exists(m_dialogs.name));

        SetShipCount(window->Fleet, 2, 0);
        QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(m_dialogs.opens, 1);
        QCOMPARE(Ship(window->Fleet, 2).Count, 77);
        QCOMPARE(edit->text(), QStringLiteral("77"));
        QVERIFY(m_boxes.isEmpty());
    }

    void flatButtonsHaveKeysInTheirHints() {
        auto window = Open();
        struct Key {
            const char* button;
            QKeySequence key;
        };
        for (const Key& k :
             {Key{"SpeedButton1", QKeySequence(QKeySequence::Save)},
              Key{"SpeedButton2", QKeySequence(QKeySequence::Open)},
              Key{"SpeedButton4", ClearFleetKey()}, Key{"SpeedButton5", PhalanxKey()},
              Key{"BitBtn1", QKeySequence(Qt::Key_Return)},
              Key{"BitBtn2", QKeySequence(Qt::Key_Return)}}) {
            const QString hint = window->Control(QString::fromLatin1(k.button))->toolTip();
            QVERIFY2(hint.contains(k.key.toString(QKeySequence::NativeText)), k.button);
        }
        // The hint's own text stays before the key, also after a language pass.
        QVERIFY(Find<QToolButton>(*window, "SpeedButton1")
                    ->toolTip()
                    .startsWith(QStringLiteral("Salva la flotta in un file (")));
        QVERIFY(window->SetControlHint(QStringLiteral("SpeedButton4"), QStringLiteral("Clear")));
        QCOMPARE(Find<QToolButton>(*window, "SpeedButton4")->toolTip(),
                 QStringLiteral("Clear (") + ClearFleetKey().toString(QKeySequence::NativeText) +
                     QLatin1Char(')'));
    }

    void fileMenuHoldsFleetReportAndQuit_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("built-in") << QString()
                                  << QStringList{"Salva flotta…", "Carica flotta…",
                                                 "Salva report…", "Esci"}
                                  << QStringList{"Salva la flotta in un file",
                                                 "Carica la flotta da un file"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Save fleet…", "Load fleet…", "Save report…",
                                                "Quit"}
                                 << QStringList{"Save the fleet to a file",
                                                "Load the fleet from a file"};
    }

    void fileMenuHoldsFleetReportAndQuit() {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, hints);
        ShipLanguages();
        auto window = Open(QLocale(QLocale::Italian));
        if (!language.isEmpty())
            LanguageEntry(*window, language)->trigger();
        QStringList shown;
        QList<QKeySequence> keys;
        for (QAction* entry : Find<QMenu>(*window, "File1")->actions()) {
            if (entry->isSeparator())
                continue;
            shown.append(QString(entry->text()).remove(QLatin1Char('&')));
            keys.append(entry->shortcut());
        }
        QCOMPARE(shown, captions);
        QCOMPARE(keys, (QList<QKeySequence>{QKeySequence(QKeySequence::Save),
                                            QKeySequence(QKeySequence::Open), QKeySequence(),
                                            QKeySequence(Qt::CTRL | Qt::Key_Q)}));
        QVERIFY(Find<QToolButton>(*window, "SpeedButton1")->toolTip().startsWith(hints[0] + " ("));
        QVERIFY(Find<QToolButton>(*window, "SpeedButton2")->toolTip().startsWith(hints[1] + " ("));
        // The flat buttons stay.
        QVERIFY(Find<QToolButton>(*window, "SpeedButton1")->isVisible());
        QVERIFY(Find<QToolButton>(*window, "SpeedButton2")->isVisible());
        QVERIFY(m_boxes.isEmpty());
    }

    void reportColoursAreNamedAndTheReportIsFixedWidth_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("built-in") << QString()
                                  << QStringList{"Verde: a casa dopo il momento voluto",
                                                 "Bordeaux: a casa prima"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Green: home after the wanted moment",
                                                "Maroon: home at or before"};
    }

    void reportColoursAreNamedAndTheReportIsFixedWidth() {
        QFETCH(QString, language);
        QFETCH(QStringList, words);
        ShipLanguages();
        auto window = Open(QLocale(QLocale::Italian));
        if (!language.isEmpty())
            LanguageEntry(*window, language)->trigger();
        auto* legend = Find<QLabel>(*window, "ReportLegend");
        QVERIFY(legend->isVisible());
        QTextDocument shown;
        shown.setHtml(legend->text());
        for (const QString& word : words)
            QVERIFY2(shown.toPlainText().contains(word), qPrintable(shown.toPlainText()));
        // The colours named are those of the lines.
        QVERIFY(legend->text().contains(QColor(0, 128, 0).name()));
        QVERIFY(legend->text().contains(QColor(128, 0, 0).name()));
        auto* pane = Find<TReportView>(*window, "RichEdit1");
        QVERIFY(QFontInfo(pane->font()).fixedPitch());
        const QFontMetrics metrics(pane->font());
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
                 metrics.horizontalAdvance(QStringLiteral("MMMM")));
    }

    void captionsKeepClearOfTheirFields_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Italiano") << "Italiano";
        QTest::newRow("English") << "English";
    }

    void captionsKeepClearOfTheirFields() {
        QFETCH(QString, language);
        ShipLanguages();
        auto window = Open(QLocale(QLocale::Italian));
        LanguageEntry(*window, language)->trigger();
        for (const auto& [label, field] :
             {std::pair{"Label1", "Edit1"}, std::pair{"Label6", "SpinEdit2"},
              std::pair{"Label7", "SpinEdit3"}, std::pair{"Label8", "SpinEdit4"},
              std::pair{"Label9", "Label10"}, std::pair{"Label12", "Label13"}})
            QVERIFY2(Find<QLabel>(*window, label)->geometry().right() <
                         Find<QWidget>(*window, field)->x(),
                     label);
        // The technology rows start below the frame's title.
        auto* technology = Find<QGroupBox>(*window, "GroupBox3");
        const int titleBottom = QFontMetrics(technology->font()).height();
        for (const char* name : {"Label6", "Label7", "SpinEdit2", "SpinEdit3"})
            QVERIFY2(Find<QWidget>(*window, name)->y() >= titleBottom, name);
    }

    void fileMenuLoadsAndQuitLeavesWithoutSaving() {
        auto window = Open();
        SetShipCount(window->Fleet, 3, 12);
        m_dialogs.name = m_dir->filePath(QStringLiteral("twelve.flt"));
        Find<QAction>(*window, "SaveFleet1")->trigger();
        QCOMPARE(m_dialogs.saves, 1);
        SetShipCount(window->Fleet, 3, 0);
        Find<QAction>(*window, "LoadFleet1")->trigger();
        QCOMPARE(m_dialogs.opens, 1);
        QCOMPARE(Ship(window->Fleet, 3).Count, 12);

        // Ctrl+Q is "Esci": the window goes, flotta.dat is not written.
        bool forced = false;
        QTimer::singleShot(0, [&] { QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            forced = true;
            QCoreApplication::exit(1);
        });
        guard.start(10000);
        QApplication::exec();
        QVERIFY(!forced);
        QVERIFY(!window->isVisible());
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("flotta.dat"))));
        QVERIFY(m_boxes.isEmpty());
    }

    void clearKeyEmptiesTheFleet() {
        auto window = Open();
        SetShipCount(window->Fleet, 3, 5);
        window->ShowFleet();
        QTest::keySequence(window.get(), ClearFleetKey());
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet, 3).Count, 0);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd3")->text(), QStringLiteral("0"));
    }

    // ------------------------------------------------------------ editing keys

    void editingKeysRaiseNoWarning_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("standard");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("clipboardAfter");
        const struct {
            const char* input;
            bool counts;
        } inputs[] = {
            {"FlottaEd1", true}, {"FlottaEd12", true}, {"Edit1", false}, {"Edit5", false}};
        for (const auto& in : inputs) {
            const QString name = QString::fromLatin1(in.input);
            // The text is "123" with the cursor at its end, the clipboard "9".
            QTest::newRow(qPrintable(name + QStringLiteral(" select all, copy")))
                << name << int(QKeySequence::SelectAll) << "9"
                << "123"
                << "123";
            QTest::newRow(qPrintable(name + QStringLiteral(" cut")))
                << name << int(QKeySequence::Cut) << "9"
                << ""
                << "123";
            QTest::newRow(qPrintable(name + QStringLiteral(" paste")))
                << name << int(QKeySequence::Paste) << "9"
                << "1239"
                << "9";
            QTest::newRow(qPrintable(name + QStringLiteral(" undo, redo")))
                << name << int(QKeySequence::Undo) << "9"
                << "1234"
                << "9";
        }
    }

    void editingKeysRaiseNoWarning() {
        QFETCH(QString, input);
        QFETCH(int, standard);
        QFETCH(QString, clipboard);
        QFETCH(QString, textAfter);
        QFETCH(QString, clipboardAfter);
        auto window = Open();
        auto* edit = window->Control<QLineEdit>(input);
        QVERIFY(edit);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(QStringLiteral("123"));
        QApplication::clipboard()->setText(clipboard);
        const auto press = [edit](QKeySequence::StandardKey key) {
            QTest::keySequence(edit, QKeySequence(key));
            QCoreApplication::processEvents();
        };
        switch (standard) {
        case QKeySequence::SelectAll:
            press(QKeySequence::SelectAll);
            QCOMPARE(edit->selectedText(), QStringLiteral("123"));
            press(QKeySequence::Copy);
            break;
        case QKeySequence::Cut:
            press(QKeySequence::SelectAll);
            press(QKeySequence::Cut);
            break;
        case QKeySequence::Paste:
            press(QKeySequence::Paste);
            break;
        case QKeySequence::Undo:
            QTest::keyClick(edit, Qt::Key_4);
            press(QKeySequence::Undo);
            QCOMPARE(edit->text(), QStringLiteral("123"));
            press(QKeySequence::Redo);
            break;
        }
        QCOMPARE(edit->text(), textAfter);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
        QVERIFY2(m_boxes.isEmpty(), m_boxes.isEmpty() ? "" : qPrintable(m_boxes[0].text));
    }

    void pasteKeepsWholeNumbers_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("taken");
        QTest::newRow("digits") << "4200" << true;
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("letters") << "4x2" << false;
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("blank before") << " 7" << false;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("thousands") << "1.000" << false;
        QTest::newRow("line end") << "12\n" << false;
        QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa3") << false;
    }

    void pasteKeepsWholeNumbers() {
        QFETCH(QString, clipboard);
        QFETCH(bool, taken);
        auto window = Open();
        auto* edit = Find<QLineEdit>(*window, "FlottaEd4");
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->clear();
        QApplication::clipboard()->setText(clipboard);
        QTest::keySequence(edit, QKeySequence(QKeySequence::Paste));
        QCoreApplication::processEvents();
        if (taken) {
            QCOMPARE(edit->text(), clipboard);
            QVERIFY(m_boxes.isEmpty());
        } else {
            QCOMPARE(edit->text(), QString());
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(m_boxes[0].text, BuiltInWarning);
        }
    }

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
            place = window->pos();
            Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
            Find<QLineEdit>(*window, "Edit4")->setText(QStringLiteral("4"));
            Find<QLineEdit>(*window, "Edit5")->setText(QStringLiteral("321"));
            Find<QLineEdit>(*window, "Edit6")->setText(QStringLiteral("15"));
            Find<TSpinEdit>(*window, "SpinEdit1")->setValue(7);
            Find<TRadioGroup>(*window, "RGPartenza")->SetItemIndex(1);
            Find<QRadioButton>(*window, "RadioButton2")->setChecked(true);
            Find<QCheckBox>(*window, "CheckBox1")->setChecked(true);
            QVERIFY(window->close());
        }
        const QString ini = ReadText(IniPath());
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
        const QDateTime arrival(today.addDays(3), QTime(13, 45, 10), Qt::UTC);
        const QDateTime departure(QDate(2020, 1, 2), QTime(7, 8, 9), Qt::UTC);
        const QDateTime calculator(today.addDays(1), QTime(22, 0, 30), Qt::UTC);
        {
            auto window = Open();
            Find<QComboBox>(*window, "MissionBox")->setCurrentIndex(2);
            Find<QSpinBox>(*window, "HoldEdit")->setValue(5);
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
        QTest::newRow("larger") << area.topLeft() + QPoint(40, 30)
                                << area.size() + QSize(300, 200);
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
        QVERIFY2(area.contains(QRect(window->pos(), window->size())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->width())
                                .arg(window->height())));
        QVERIFY(window->width() <= size.width() && window->height() <= size.height());
    }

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
            bool forced = false;
            QTimer::singleShot(0, [&] { Find<QAction>(*window, "Exit1")->trigger(); });
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, [&] {
                forced = true;
                QCoreApplication::exit(1);
            });
            guard.start(10000);
            QApplication::exec();
            QVERIFY(!forced);
            QVERIFY(!window->isVisible());
        }
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("flotta.dat"))));
        auto window = Open();
        QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>(*window, "Edit4")->text(), QStringLiteral("8"));
    }

    // ------------------------------------------------------------ languages

    void theLanguageInUseIsChecked() {
        ShipLanguages();
        QVERIFY(WriteText(IniPath(), QStringLiteral("[Configurazione]\nlingua=\n")));
        auto window = Open();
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
        window.reset();

        window = Open();
        QCOMPARE(CheckedLanguages(*window), QStringList{QStringLiteral("Italiano")});
    }

    void firstStartTakesTheSystemLanguage_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QStringList>("shipped");
        QTest::addColumn<QString>("taken"); // empty: the built-in texts
        const QStringList both{QStringLiteral("English"), QStringLiteral("Italiano")};
        QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Switzerland) << both
                                 << "Italiano";
        QTest::newRow("English") << QLocale(QLocale::English) << both << "English";
        QTest::newRow("German") << QLocale(QLocale::German) << both << "English";
        QTest::newRow("no English shipped")
            << QLocale(QLocale::French) << QStringList{QStringLiteral("Italiano")} << "";
        QTest::newRow("no Italian shipped")
            << QLocale(QLocale::Italian) << QStringList{QStringLiteral("English")} << "";

        // Every shipped file names its language's code.
        QStringList all;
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
                QVERIFY(!QFile::exists(IniPath()));
            } else {
                QCOMPARE(title, Lng(qPrintable(taken + QStringLiteral(".lng")),
                                    "Composizione flotta", "titolo"));
                QCOMPARE(CheckedLanguages(*window), QStringList{taken});
                QCOMPARE(TIniFile::Load(IniPath().toStdString())
                             .ReadString("Configurazione", "lingua", "?"),
                         taken.toStdString());
            }
        }
        // Later starts keep what is stored, whatever the system says.
        if (!taken.isEmpty()) {
            auto window = Open(
                QLocale(taken == QStringLiteral("English") ? QLocale::Italian : QLocale::English));
            QCOMPARE(CheckedLanguages(*window), QStringList{taken});
        }
    }

    void textsWithoutCaptionsFollowTheLanguage() {
        ShipLanguages();
        QWidget about;
        auto* close = new QPushButton(QStringLiteral("Chiudi"), &about);
        close->setObjectName(QStringLiteral("OKButton"));
        auto window = std::make_unique<TFleetMain>(Folder(), Folder());
        window->SetAboutBox(&about);
        window->SetSystemLocale(QLocale(QLocale::Italian));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(close->text(), QStringLiteral("Chiudi"));

        // A search without solutions says so in the counter.
        SetShipCount(window->Fleet, 1, 10);
        Find<QPushButton>(*window, "BitBtn1")->click();
        QCoreApplication::processEvents();
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(),
                 Lng("Italiano.lng", "Main fleet", "nessuna"));

        LanguageEntry(*window, QStringLiteral("English"))->trigger();
        QCOMPARE(close->text(), Lng("English.lng", "Kestrovia", "chiudi"));
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(),
                 Lng("English.lng", "Main fleet", "nessuna"));
        auto* edit = Find<QLineEdit>(*window, "FlottaEd1");
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, Lng("English.lng", "Kestrovia", "solonumeri"));
        QVERIFY(m_boxes[0].text != BuiltInWarning);
    }
};

QTEST_MAIN(TestMainEveryday)
#include "test_main_everyday.moc"
