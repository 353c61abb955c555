// Ending the program from outside closes the main window as its close button
// does: the fleet is kept in flotta.dat; at any moment of the start too.

#include "CloseOnSignal.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "SingleInstance.h"
#include "flight/Interfaccia.h"
#include "support/ProgramCopy.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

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

    // The program started as a player starts it, sent SIGTERM at once: the
    // signal waits until the program can act on one and is then met where
    // the start stands, in a box shown while the window is built, in the
    // damaged flotta.dat's box shown before the program's loop runs, or in
    // that loop. Each time the window closes as it does later, the program
    // exits, and a next start finds the data folder free.
    void terminationDuringTheStartEndsTheProgram_data() {
        QTest::addColumn<QByteArray>("damaged"); // flotta.dat; empty: a fleet of 321 large cargo
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("box while the window is built")
            << QByteArray() << QByteArray("[Universe]\nGalaxies=lots\n");
        QTest::newRow("damaged flotta.dat's box") << QByteArray("abc") << QByteArray();
        QTest::newRow("the program's loop") << QByteArray() << QByteArray();
    }

    void terminationDuringTheStartEndsTheProgram() {
        QFETCH(QByteArray, damaged);
        QFETCH(QByteArray, ini);
        const QString copy = program::CopyInto(Folder());
        QVERIFY(!copy.isEmpty());
        const TDataFolders folders = FoldersBesideProgram(Folder());
        if (damaged.isEmpty()) {
            TFleet fleet{};
            InitFleet(fleet);
            SetShipCount(fleet, 2, 321);
            SaveFleet(fleet, DataPath().toStdString());
        } else {
            QVERIFY(WriteAll(DataPath(), damaged));
        }
        if (!ini.isEmpty())
            QVERIFY(WriteAll(folders.ConfigurationPath(), ini));

        QProcess started;
        program::Start(started, copy, program::BlockTermination);
        QVERIFY(started.waitForStarted());
        QCOMPARE(::kill(pid_t(started.processId()), SIGTERM), 0);
        QVERIFY(started.waitForFinished(30000));
        QCOMPARE(started.exitStatus(), QProcess::NormalExit);
        QCOMPARE(started.exitCode(), 0);

        // Closed as later: the fleet kept (a damaged file left to the
        // player), the window's state stored, the lock let go.
        if (damaged.isEmpty()) {
            TFleet fleet{};
            LoadFleet(fleet, DataPath().toStdString());
            QCOMPARE(Ship(fleet, 2).Count, 321);
        } else {
            QCOMPARE(ReadAll(DataPath()), damaged);
        }
        QVERIFY(ReadAll(folders.ConfigurationPath()).contains("[Window]"));
        QVERIFY(ReadAll(folders.ConfigurationPath()).startsWith(ini));
        QVERIFY(!QFileInfo::exists(InstanceLockPath(folders)));
        TFileLock next;
        QCOMPARE(ClaimDataFolder(folders, next), TInstanceClaim::Claimed);
    }
};

QTEST_MAIN(TestCloseOnSignal)
#include "test_close_on_signal.moc"
