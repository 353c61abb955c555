// Ending the program from outside when the fleet cannot be saved (the
// portable folder was deleted while the program ran): one attempt, no box
// that nobody may answer, and the program ends.

#include "CloseOnSignal.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

class TestCloseUnsavedOnSignal : public TWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartTest()); }
    void cleanup() { EndTest(); }

    void terminationEndsAfterOneRefusedSave() {
        const QString portable = m_dir->filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(portable));
        TFleetMain window(portable);
        CloseOnTerminationSignals(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* edit = window.Control<QLineEdit>(QStringLiteral("FlottaEd2"));
        QVERIFY(edit);
        edit->setText(QStringLiteral("17"));
        window.FlottaEdExit(2);
        QVERIFY(QDir(portable).removeRecursively());

        // The program's loop runs; the signal arrives.
        QVERIFY(RunEventLoop([] { ::raise(SIGTERM); }));
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(portable));
    }
};

QTEST_MAIN(TestCloseUnsavedOnSignal)
#include "test_close_unsaved_on_signal.moc"
