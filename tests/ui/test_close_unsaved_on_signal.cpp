// Ending the program from outside when the fleet cannot be saved (the
// portable folder was deleted while the program ran): one attempt, no box
// that nobody may answer, and the program ends.

#include "CloseOnSignal.h"
#include "Main.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

class TestCloseUnsavedOnSignal : public QObject {
    Q_OBJECT

  private slots:
    void terminationEndsAfterOneRefusedSave() {
        QList<boxes::Shown> shown;
        const boxes::ScopedRecorder recorder([&](const boxes::Shown& box) { shown.append(box); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString portable = dir.filePath(QStringLiteral("portable"));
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
        bool forced = false;
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            forced = true;
            QCoreApplication::exit(1);
        });
        guard.start(10000);
        QApplication::exec();
        QVERIFY(!forced);
        QVERIFY(shown.isEmpty());
        QVERIFY(!QFileInfo::exists(portable));
    }
};

QTEST_MAIN(TestCloseUnsavedOnSignal)
#include "test_close_unsaved_on_signal.moc"
