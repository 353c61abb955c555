// Everyday use of the main window: the shortcuts and the editing keys of the
// inputs.

#include "Main.h"
#include "MessageBoxes.h"
#include "RadioGroup.h"
#include "ReportView.h"
#include "Shortcuts.h"
#include "SpinEdit.h"
#include "support/InputNoteView.h"
#include "support/MainWindowTest.h"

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

class TestMainEveryday : public TMainWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartMainTest()); }
    void cleanup() { EndTest(); }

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
        TypePlanets(*window);
        SetShipCount(window->Fleet(), 1, 10);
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
        TypePlanets(*window);
        SetShipCount(window->Fleet(), 1, 10);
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
        SetShipCount(window->Fleet(), 2, 77);
        m_dialogs.name = m_dir->filePath(QStringLiteral("mine.flt"));

        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(m_dialogs.saves, 1);
        QVERIFY(QFile::exists(m_dialogs.name));

        SetShipCount(window->Fleet(), 2, 0);
        QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(m_dialogs.opens, 1);
        QCOMPARE(Ship(window->Fleet(), 2).Count, 77);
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

    void fileMenuLoadsAndQuitKeepsTheFleet() {
        auto window = Open();
        SetShipCount(window->Fleet(), 3, 12);
        m_dialogs.name = m_dir->filePath(QStringLiteral("twelve.flt"));
        Find<QAction>(*window, "SaveFleet1")->trigger();
        QCOMPARE(m_dialogs.saves, 1);
        SetShipCount(window->Fleet(), 3, 0);
        Find<QAction>(*window, "LoadFleet1")->trigger();
        QCOMPARE(m_dialogs.opens, 1);
        QCOMPARE(Ship(window->Fleet(), 3).Count, 12);

        // Ctrl+Q is "Esci": the window goes, flotta.dat keeps the fleet.
        QVERIFY(RunEventLoop(
            [&] { QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier); }));
        QVERIFY(!window->isVisible());
        QCOMPARE(Ship(ReadFleetFile(m_dir->filePath(QStringLiteral("flotta.dat"))), 3).Count, 12);
        QVERIFY(m_boxes.isEmpty());
    }

    void clearKeyEmptiesTheFleet() {
        auto window = Open();
        SetShipCount(window->Fleet(), 3, 5);
        window->ShowFleet();
        QTest::keySequence(window.get(), ClearFleetKey());
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet(), 3).Count, 0);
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
            QVERIFY(!ShownNote(*window).shown);
        } else {
            QCOMPARE(edit->text(), QString());
            QVERIFY(m_boxes.isEmpty());
            QCOMPARE(ShownNote(*window).text, BuiltInWarning);
        }
    }
};

QTEST_MAIN(TestMainEveryday)
#include "test_main_everyday.moc"
