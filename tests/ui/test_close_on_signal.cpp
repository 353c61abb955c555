// Ending the program from outside closes the main window as its close button
// does: the fleet is kept in flotta.dat.

#include "CloseOnSignal.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "flight/Interfaccia.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestCloseOnSignal : public QObject {
    Q_OBJECT

  private slots:
    void terminationClosesTheWindowAndKeepsTheFleet() {
        QList<boxes::Shown> shown;
        const boxes::ScopedRecorder recorder([&](const boxes::Shown& box) { shown.append(box); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TFleetMain window(dir.path());
        CloseOnTerminationSignals(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* edit = window.Control<QLineEdit>(QStringLiteral("FlottaEd2"));
        QVERIFY(edit);
        // Typed and not left: the count is still being edited.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("17"));

        QCOMPARE(::raise(SIGTERM), 0); // the process lives on: the window closes
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(shown.isEmpty());
        TFleet fleet{};
        LoadFleet(fleet, dir.filePath(QStringLiteral("flotta.dat")).toStdString());
        QCOMPARE(Ship(fleet, 2).Count, 17);
    }
};

QTEST_MAIN(TestCloseOnSignal)
#include "test_close_on_signal.moc"
