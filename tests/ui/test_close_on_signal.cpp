// Ending the program from outside closes the main window as its close button
// does: the fleet is kept in flotta.dat.

#include "CloseOnSignal.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "flight/Interfaccia.h"
#include "support/WindowFixture.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestCloseOnSignal : public TWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartTest()); }
    void cleanup() { EndTest(); }

    void terminationClosesTheWindowAndKeepsTheFleet() {
        TFleetMain window(Folder());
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
        QVERIFY(m_boxes.isEmpty());
        TFleet fleet{};
        LoadFleet(fleet, DataPath().toStdString());
        QCOMPARE(Ship(fleet, 2).Count, 17);
    }
};

QTEST_MAIN(TestCloseOnSignal)
#include "test_close_on_signal.moc"
