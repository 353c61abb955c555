// One window per data folder: the running instance's lock, seen from a
// second process, and what a second start tells the player.

#include "DataFolders.h"
#include "MessageBoxes.h"
#include "SingleInstance.h"
#include "support/ChildProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestSingleInstance : public QObject {
    Q_OBJECT

  private:
    // A second process's claim on the folder.
    static TInstanceClaim ClaimInAnotherProcess(const TDataFolders& folders) {
        const int result = child::Run(
            [&] {
                TFileLock lock;
                return static_cast<int>(ClaimDataFolder(folders, lock));
            },
            false);
        return static_cast<TInstanceClaim>(result);
    }

  private slots:
    void secondStartOnOneFolderIsRefused() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const TDataFolders folders = FoldersBesideProgram(dir.path());
        TFileLock first;
        QCOMPARE(ClaimDataFolder(folders, first), TInstanceClaim::Claimed);
        QCOMPARE(ClaimInAnotherProcess(folders), TInstanceClaim::Running);
        // Another data folder is another instance's.
        QTemporaryDir other;
        QCOMPARE(ClaimInAnotherProcess(FoldersBesideProgram(other.path())),
                 TInstanceClaim::Claimed);
        // Once the first ends, a start goes ahead; the lock file goes with it.
        first.Unlock();
        QVERIFY(!QFileInfo::exists(InstanceLockPath(folders)));
        QCOMPARE(ClaimInAnotherProcess(folders), TInstanceClaim::Claimed);
    }

    // A holder killed in the middle leaves its lock file, which locks
    // nothing any more.
    void killedInstanceLeavesNoStuckLock() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const TDataFolders folders = FoldersBesideProgram(dir.path());
        const int result = child::Run(
            [&] {
                TFileLock lock;
                if (ClaimDataFolder(folders, lock) != TInstanceClaim::Claimed)
                    return 1;
                ::raise(SIGKILL);
                return 2;
            },
            false);
        QCOMPARE(result, int(child::kKilled));
        QVERIFY(QFileInfo::exists(InstanceLockPath(folders)));
        TFileLock next;
        QCOMPARE(ClaimDataFolder(folders, next), TInstanceClaim::Claimed);
    }

    void secondStartSaysThatItRuns() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const TDataFolders folders = FoldersBesideProgram(dir.path());
        QVERIFY(QDir().mkpath(folders.Languages));
        QVERIFY(QFile::copy(QStringLiteral(KESTROVIA_SOURCE_DIR "/lang/English.lng"),
                            QDir(folders.Languages).filePath(QStringLiteral("English.lng"))));
        QFile ini(folders.ConfigurationPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Configurazione]\nlingua=English\n");
        ini.close();

        QList<boxes::Shown> shown;
        boxes::ScopedRecorder recorder([&](const boxes::Shown& box) { shown.append(box); });
        TellAlreadyRunning(folders);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Kestrovia is already running with the data folder ") +
                                    QDir::toNativeSeparators(dir.path()) + QLatin1Char('.'));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
