// The phalanx dialog with the main window it writes to.

#include "Falange.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "MomentsQt.h"
#include "planners/Planners.h"
#include "support/WindowFixture.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Drives the dialog and the main window as a linked pair, with simulated clicks and keys, and
// checks what reaches the main window's controls. init builds and links both for each test, Open
// brings the dialog up over a disabled main window, and Type fills its three fields. A test then
// either accepts, which sets the arrival pickers and clears the report, or closes, which leaves
// them alone. m_boxes holds the messages shown on the way, so it stays empty unless the input was
// refused.
class TestFalange : public TWindowTest {
    Q_OBJECT

  private:
    // The dialog is given a pointer to this window in init, so the window has to outlive the
    // dialog.
    std::unique_ptr<TFleetMain> m_main;
    std::unique_ptr<TFalangeForm> m_dialog;

    template <class T> T* Main(const char* name) const { return FindControl<T>(*m_main, name); }
    template <class T> T* Dialog(const char* name) const { return FindControl<T>(*m_dialog, name); }

    // The click returns while the dialog is still up, so a test can go on to type and click in it.
    // Disabling the main window is what keeps the user in the dialog meanwhile.
    void Open() {
        QTest::mouseClick(Main<QToolButton>("SpeedButton5"), Qt::LeftButton);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_main->isEnabled());
    }

    // setText puts each text in directly, without key events, so even "1h" arrives in the field
    // unchanged.
    void Type(const QString& hours, const QString& minutes, const QString& seconds) {
        Dialog<QLineEdit>("hhedit")->setText(hours);
        Dialog<QLineEdit>("mmedit")->setText(minutes);
        Dialog<QLineEdit>("ssedit")->setText(seconds);
    }

    // The phalanx arithmetic was a stand-in returning "now" for a while.
    static bool ArithmeticBuilt() { return PhalanxArrival("1", "0", "0", 25569.0) != 25569.0; }

    // Negative when the picker's time has already passed. The clock is read here, after the click,
    // so an arrival set 9000 seconds ahead may measure as 8999.
    static qint64 SecondsAhead(const QDateTimeEdit* picker) {
        return WallClockNow().secsTo(picker->dateTime());
    }

  private slots:
    // StartTest comes first because the main window is constructed with Folder(). The link goes
    // both ways: the main window opens the dialog, and the dialog writes back to the main window.
    // If a check fails here, Qt Test does not run the test function.
    void init() {
        QVERIFY(StartTest());
        m_main = std::make_unique<TFleetMain>(Folder());
        m_dialog = std::make_unique<TFalangeForm>();
        m_dialog->SetMainWindow(m_main.get());
        m_main->SetFalangeForm(m_dialog.get());
        m_main->show();
    }

    // Takes the pair apart in the order its pointers demand: the main window drops the dialog
    // before the dialog is destroyed, and the dialog goes before the window it points to.
    void cleanup() {
        m_main->SetFalangeForm(nullptr);
        m_dialog.reset();
        m_main.reset();
        EndTest();
    }

    void dialogDesign() {
        QCOMPARE(m_dialog->objectName(), QStringLiteral("FalangeForm"));
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(m_dialog->size(), QSize(236, 71));
        // Equal limits mean that the dialog cannot be resized.
        QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
        QCOMPARE(Dialog<QLabel>("ArrLbl")->text(),
                 QStringLiteral("Arrivo flotta nemica [hh:mm:ss]"));
        QCOMPARE(Dialog<QLineEdit>("hhedit")->text(), QStringLiteral("0"));
        QCOMPARE(Dialog<QLineEdit>("mmedit")->text(), QStringLiteral("00"));
        QCOMPARE(Dialog<QLineEdit>("ssedit")->text(), QStringLiteral("00"));
        QCOMPARE(Dialog<QToolButton>("SpeedButton1")->text(), QStringLiteral("Imposta i dati"));
        QCOMPARE(Dialog<QToolButton>("SpeedButton1")->focusPolicy(), Qt::NoFocus);
        QVERIFY(m_dialog->SetControlCaption(QStringLiteral("SpeedButton1"), QStringLiteral("Set")));
        QCOMPARE(Dialog<QToolButton>("SpeedButton1")->text(), QStringLiteral("Set"));
        QVERIFY(m_dialog->SetControlCaption(QStringLiteral("ArrLbl"), QStringLiteral("Arrival")));
        QCOMPARE(Dialog<QLabel>("ArrLbl")->text(), QStringLiteral("Arrival"));
        // An edit field's text is the user's input, not a caption, so the call must report false
        // for it.
        QVERIFY(!m_dialog->SetControlCaption(QStringLiteral("hhedit"), QStringLiteral("1")));
    }

    void takesTheArrival_data() {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("ahead");
        QTest::newRow("initial texts") << "0"
                                       << "00"
                                       << "00" << 0;
        // Minutes are not held below 60: 1 hour is 3600 seconds and 90 minutes are 5400, together
        // 9000.
        QTest::newRow("ninety minutes add up") << "1"
                                               << "90"
                                               << "0" << 9000;
        QTest::newRow("negative counts back") << "0"
                                              << "-1"
                                              << "0" << -60;
    }

    void takesTheArrival() {
        // The check stands in the test itself because QSKIP returns from the function it is
        // written in.
        if (!ArithmeticBuilt())
            QSKIP("the phalanx arithmetic is not built yet");
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(int, ahead);
        auto* pane = Main<TReportView>("RichEdit1");
        // Old text in the pane lets the later check show that accepting clears it.
        pane->setPlainText(QStringLiteral("old report"));
        Open();
        Type(hours, minutes, seconds);
        QTest::mouseClick(Dialog<QToolButton>("SpeedButton1"), Qt::LeftButton);
        QVERIFY(m_boxes.isEmpty());

        auto* p5 = Main<QDateTimeEdit>("DateTimePicker5");
        auto* p6 = Main<QDateTimeEdit>("DateTimePicker6");
        QCOMPARE(p5->dateTime(), p6->dateTime());
        QCOMPARE(p5->dateTime().time().msec(), 0); // rounded to the second
        // The clock may move on by a second while the test runs.
        const qint64 measured = SecondsAhead(p5);
        // One second of slack on either side: for 9000, anything from 8999 to 9001 passes.
        QVERIFY2(measured >= ahead - 1 && measured <= ahead + 1,
                 qPrintable(QString::number(measured)));
        // Accepting moves the choice here from RadioButton1, and both pickers are then enabled.
        QVERIFY(Main<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(!Main<QRadioButton>("RadioButton1")->isChecked());
        QVERIFY(p5->isEnabled() && p6->isEnabled());
        QCOMPARE(pane->toPlainText(), QString());
        QVERIFY(m_dialog->isHidden());
        QVERIFY(m_main->isEnabled());
    }

    void closeControlChangesNothingButEnabling() {
        const QDateTime before = Main<QDateTimeEdit>("DateTimePicker5")->dateTime();
        Main<TReportView>("RichEdit1")->setPlainText(QStringLiteral("kept"));
        Open();
        Type(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"));
        QVERIFY(m_dialog->close());
        QVERIFY(m_dialog->isHidden());
        QVERIFY(m_main->isEnabled());
        QCOMPARE(Main<QDateTimeEdit>("DateTimePicker5")->dateTime(), before);
        QVERIFY(Main<QRadioButton>("RadioButton1")->isChecked());
        QVERIFY(!Main<QDateTimeEdit>("DateTimePicker5")->isEnabled());
        QCOMPARE(Main<TReportView>("RichEdit1")->toPlainText(), QStringLiteral("kept"));

        // The typed values wait for the next opening.
        Open();
        // The dialog was only hidden, and neither closing nor reopening resets its fields.
        QCOMPARE(Dialog<QLineEdit>("hhedit")->text(), QStringLiteral("5"));
        QCOMPARE(Dialog<QLineEdit>("mmedit")->text(), QStringLiteral("6"));
        QCOMPARE(Dialog<QLineEdit>("ssedit")->text(), QStringLiteral("7"));
        QVERIFY(m_boxes.isEmpty());
    }

    void enterAcceptsAndEscapeCancels_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        // The main Return key and the keypad's Enter are separate key codes in Qt, so each needs
        // its own row.
        QTest::newRow("enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false;
    }

    // Looks at the radio button rather than at the arrival time, so it needs no skip while the
    // arithmetic is not built.
    void enterAcceptsAndEscapeCancels() {
        QFETCH(int, key);
        QFETCH(bool, taken);
        Open();
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        auto* seconds = Dialog<QLineEdit>("ssedit");
        seconds->setFocus();
        // With the old text selected, the typed "30" replaces it instead of being added to it.
        seconds->selectAll();
        QTest::keyClicks(seconds, QStringLiteral("30"));
        QTest::keyClick(seconds, Qt::Key(key));
        QCoreApplication::processEvents();
        QVERIFY(m_dialog->isHidden());
        QVERIFY(m_main->isEnabled());
        QCOMPARE(Main<QRadioButton>("RadioButton3")->isChecked(), taken);
        QVERIFY(m_boxes.isEmpty());
    }

    void errorsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "1h"
                                      << "'1h' is not a valid integer value.";
        // 600000 hours are 2160000000 seconds, more than the 2147483647 a signed 32-bit integer
        // can hold.
        QTest::newRow("hours overflow") << "600000"
                                        << "Integer overflow.";
    }

    void errorsKeepTheDialogOpen() {
        if (!ArithmeticBuilt())
            QSKIP("the phalanx arithmetic is not built yet");
        QFETCH(QString, hours);
        QFETCH(QString, message);
        const QDateTime before = Main<QDateTimeEdit>("DateTimePicker5")->dateTime();
        Main<TReportView>("RichEdit1")->setPlainText(QStringLiteral("kept"));
        Open();
        Type(hours, QStringLiteral("00"), QStringLiteral("00"));
        QTest::mouseClick(Dialog<QToolButton>("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].text, message);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_main->isEnabled());
        // A refused input must leave no trace: picker, choice and report are as before, so the
        // fields have to be converted before anything is written to the main window.
        QCOMPARE(Main<QDateTimeEdit>("DateTimePicker5")->dateTime(), before);
        QVERIFY(Main<QRadioButton>("RadioButton1")->isChecked());
        QCOMPARE(Main<TReportView>("RichEdit1")->toPlainText(), QStringLiteral("kept"));
    }
};

// The moc file has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestFalange)
#include "test_falange.moc"
