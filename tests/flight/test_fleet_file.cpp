/*
 * Checks how fleet records are saved to and loaded from real files, each test in a temporary
 * folder of its own. Records are compared as raw bytes, since the file holds the record exactly as
 * it lies in memory. A failed save must leave the old file as it was, a refused load must leave
 * the record as it was, and neither may leave temporary files behind. Failures are expected as
 * EInOutError, mostly with the system's own text for the error. Cases that need another user's
 * rights or might block run in a child process, which reports back through a number.
 */
#include "flight/Errors.h"
#include "flight/FileIo.h"
#include "flight/Interfaccia.h"

#include "support/ChildProcess.h"
#include "support/CoreDoubles.h"

#include <QtTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Copies the whole object, any padding included, so the result can be compared with a file's
// content and outlives the record.
QByteArray Bytes(const TFleet& fleet) {
    return QByteArray(reinterpret_cast<const char*>(&fleet), sizeof fleet);
}

// A file that cannot be opened reads as empty, which differs from any record and so fails the
// comparison in the caller.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A failed check marks the running test as failed but returns only from this helper, not from the
// test.
void WriteFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

// A record in which every byte differs from its neighbours.
TFleet PatternedFleet(int seed) {
    // Neighbours differ by 7 modulo 256: seed 3 gives 3, 10, 17 and so on. Two seeds such as 1 and
    // 2 differ in every byte, so a mix of two records cannot pass for either. The fields hold
    // meaningless numbers, so these records serve for byte comparisons and not for calculations.
    TFleet fleet;
    auto* bytes = reinterpret_cast<unsigned char*>(&fleet);
    for (std::size_t i = 0; i < sizeof fleet; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + seed) & 0xFF);
    return fleet;
}

std::string NotRegular(const std::string& path) {
    return path + " is not a regular file";
}

// 0 when `action` throws EInOutError with `message`; 1 when it does not
// throw; 2 for another message.
template <typename F> int FailsWith(F&& action, const std::string& message) {
    // The outcome is a number and not a QVERIFY because the same helper runs inside child
    // processes, where only a number gets back to the test. Exceptions of other types pass
    // through.
    try {
        action();
    } catch (const EInOutError& e) {
        return e.what() == message ? 0 : 2;
    }
    return 1;
}

} // namespace

class TestFleetFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder; // a fresh one for every test
    // Makes the full name of an entry in the current test's folder.
    QString Path(const QString& name) const { return m_folder->filePath(name); }

  private slots:
    // Qt Test calls this before each test and each data row. Assigning a new folder destroys the
    // previous QTemporaryDir, which deletes its content.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void everyByteRoundTrips() {
        const TFleet saved = PatternedFleet(3);
        SaveFleet(saved, Path("a.flt").toStdString());
        QCOMPARE(ReadFile(Path("a.flt")), Bytes(saved));
        // Starts from a different record, so that bytes the load does not write are noticed.
        TFleet loaded = NewFleet();
        LoadFleet(loaded, Path("a.flt").toStdString());
        QCOMPARE(Bytes(loaded), Bytes(saved));
    }

    void lastWholeRecordWins_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected"); // empty: record unchanged
        const QByteArray first = Bytes(PatternedFleet(1));
        const QByteArray second = Bytes(PatternedFleet(2));
        QTest::newRow("two records") << first + second << second;
        // A rest shorter than a record is ignored, and the last whole record before it counts.
        QTest::newRow("a record and 100 bytes") << first + second.left(100) << first;
        // A file without a whole record is not treated like a missing one: no catalogue is loaded
        // and the record stays as it was.
        QTest::newRow("shorter than a record") << second.left(3395) << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void lastWholeRecordWins() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        WriteFile(Path("f.dat"), file);
        TFleet fleet = NewFleet();
        fleet.HomeGalaxy = 4;
        const QByteArray before = Bytes(fleet);
        LoadFleet(fleet, Path("f.dat").toStdString());
        QCOMPARE(Bytes(fleet), expected.isEmpty() ? before : expected);
    }

    void missingFileGivesTheCatalogue() {
        // Starts from meaningless values, so that what is found afterwards comes from the load.
        // Only the home position is set, and it must survive just as it does in InitFleet.
        TFleet fleet = PatternedFleet(5);
        fleet.HomeGalaxy = 1;
        fleet.HomeSystem = 100;
        fleet.HomePlanet = 8;
        LoadFleet(fleet, Path("missing.flt").toStdString());
        QCOMPARE(fleet.HomeGalaxy, 1);
        QCOMPARE(fleet.HomeSystem, 100);
        QCOMPARE(fleet.HomePlanet, 8);
        QCOMPARE(fleet.FleetSpeed, 0);
        QCOMPARE(fleet.CombustionLevel, 0);
        QCOMPARE(Ship(fleet, 3).Count, 0);
        QCOMPARE(Ship(fleet, 3).Speed, 12500);
    }

    // Loading must ask for read access only; opening the file for writing as well would fail here
    // for an ordinary user.
    void readOnlyFileLoads() {
        const TFleet saved = PatternedFleet(9);
        SaveFleet(saved, Path("ro.flt").toStdString());
        QFile::setPermissions(Path("ro.flt"), QFile::ReadOwner | QFile::ReadUser);
        TFleet loaded = NewFleet();
        LoadFleet(loaded, Path("ro.flt").toStdString());
        QCOMPARE(Bytes(loaded), Bytes(saved));
    }

    void unreadableFileFails() {
        // A folder of that name exists but cannot be read as a file (also as root).
        QVERIFY(QDir(m_folder->path()).mkdir("dir.flt"));
        TFleet fleet = NewFleet();
        const QByteArray before = Bytes(fleet);
        try {
            LoadFleet(fleet, Path("dir.flt").toStdString());
            QFAIL("no error");
        } catch (const EInOutError& e) {
            // Opening or reading a folder as a file gives EISDIR, and the caller gets the system's
            // text for it.
            QCOMPARE(QString::fromUtf8(e.what()), QString::fromUtf8(std::strerror(EISDIR)));
        }
        QCOMPARE(Bytes(fleet), before);
    }

    // A save cut short leaves its temporary file; the next start removes
    // it, but never the file of a save another process is making.
    void leftoverSavesGoUnlessASaveHoldsThem() {
        // Both names have the form of a save's temporary file, so only the lock tells them apart;
        // mine.txt shows that other files are not touched.
        const QString left = Path(".kestrovia-save-00000000000a");
        const QString held = Path(".kestrovia-save-00000000000b");
        for (const QString& name : {left, held, Path("mine.txt")}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("partial");
        }
        // Two pipes keep the processes in step: through ready the child tells that it holds the
        // lock, through done the parent tells it to finish.
        int ready[2], done[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
        const pid_t saver = ::fork();
        QVERIFY(saver >= 0);
        // The child leaves through _exit, so it neither goes on with the remaining tests nor runs
        // destructors that would delete the folder the parent still uses.
        if (saver == 0) {
            // A save in progress: its temporary file open and locked.
            const int fd = ::open(QFile::encodeName(held).constData(), O_WRONLY);
            // Sends 1 only when the file is open and locked. The parent waits for this byte, since
            // a cleanup that ran before the lock was taken would remove the file.
            const char byte = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 1 : 0;
            [[maybe_unused]] auto w = ::write(ready[1], &byte, 1);
            char end = 0;
            // Blocks until the parent writes to done, which keeps the file open and with it the
            // lock.
            [[maybe_unused]] auto r = ::read(done[0], &end, 1);
            ::_exit(0);
        }
        char locked = 0;
        QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
        QCOMPARE(locked, char(1));

        const std::vector<std::string> removed = RemoveLeftoverSaves(m_folder->path().toStdString());
        QCOMPARE(removed.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(removed[0]), left);
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo::exists(held));
        QVERIFY(QFileInfo::exists(Path("mine.txt")));

        // Once the saver is gone, its file is a leftover too.
        const char end = 1;
        // This byte ends the child's wait. The lock goes when the process ends, so waitpid has to
        // return before the second cleanup is tried.
        QCOMPARE(::write(done[1], &end, 1), ssize_t(1));
        QCOMPARE(::waitpid(saver, nullptr, 0), saver);
        for (int fd : {ready[0], ready[1], done[0], done[1]})
            ::close(fd);
        QCOMPARE(RemoveLeftoverSaves(m_folder->path().toStdString()).size(), std::size_t(1));
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"mine.txt"});
    }

    void saveReplacesAndKeepsNoTemporaryFile() {
        SaveFleet(PatternedFleet(1), Path("b.flt").toStdString());
        SaveFleet(PatternedFleet(2), Path("b.flt").toStdString());
        QCOMPARE(ReadFile(Path("b.flt")), Bytes(PatternedFleet(2)));
        // The hidden files are listed too, because the temporary files of a save have names that
        // start with a dot.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"b.flt"});
    }

    void failedSaveLeavesTheOldFile() {
        const QString path = Path("flotta.dat");
        SaveFleet(PatternedFleet(1), path.toStdString());
        const QByteArray before = ReadFile(path);

        // A file size limit below one record makes the write fail, for root too.
        struct rlimit old {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
        // without special rights.
        small.rlim_cur = 100;
        // By default SIGXFSZ ends the process. Once it is ignored, the write fails with EFBIG, and
        // the error path of the save can be observed.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The message is kept for later instead of being checked in the handler: a failed check
        // returns at once and would leave the limit in force for the tests that follow. It stays
        // empty when nothing is thrown, and the comparison then fails.
        QString message;
        try {
            SaveFleet(PatternedFleet(2), path.toStdString());
        } catch (const EInOutError& e) {
            message = QString::fromUtf8(e.what());
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(message, QString::fromUtf8(std::strerror(EFBIG)));
        // The failure comes in the middle of the writing, so the old content survives only if the
        // new record first goes somewhere else.
        QCOMPARE(ReadFile(path), before);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"flotta.dat"});
    }

    // A save does not create missing folders.
    void saveIntoMissingFolderFails() {
        QVERIFY_THROWS_EXCEPTION(
            EInOutError, SaveFleet(PatternedFleet(1), Path("no/such/folder.flt").toStdString()));
    }

    // The user's rights on the file and its folder decide, as for an in-place
    // write; the saving process runs as an unprivileged user.
    void saveRespectsPermissions_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode"); // -1: no file
        QTest::addColumn<bool>("saved");
        // The folder would allow replacing the file by a new one, so the save has to respect the
        // rights on the file itself.
        QTest::newRow("read-only file") << 0777 << 0444 << false;
        // Nothing can be created or renamed in this folder, so the record has to be written into
        // the existing file.
        QTest::newRow("folder without write permission, writable file") << 0555 << 0666 << true;
        QTest::newRow("folder without write permission, no file") << 0555 << -1 << false;
    }
    void saveRespectsPermissions() {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, saved);
        const QString folder = Path("folder");
        QVERIFY(QDir(m_folder->path()).mkdir("folder"));
        // QTemporaryDir makes its folder for the owner alone; without this the unprivileged child
        // could not even reach the folder under test.
        QCOMPARE(::chmod(m_folder->path().toLocal8Bit().constData(), 0755), 0);
        const std::string path = (folder + "/fleet.flt").toStdString();
        const QByteArray before = Bytes(PatternedFleet(1));
        if (fileMode >= 0) {
            WriteFile(QString::fromStdString(path), before);
            QCOMPARE(::chmod(path.c_str(), fileMode), 0);
        }
        // The folder's mode is set last, because the file could not be put into a folder without
        // write permission by an ordinary user.
        QCOMPARE(::chmod(folder.toLocal8Bit().constData(), folderMode), 0);

        const int result = child::Run(
            [&] {
                if (saved) {
                    SaveFleet(PatternedFleet(2), path);
                    return 0;
                }
                // The expected text is that of EACCES, so a save that fails for another reason
                // gives 2 and not 0.
                return FailsWith([&] { SaveFleet(PatternedFleet(2), path); },
                                 std::strerror(EACCES));
            },
            true);
        // The rights are given back before the checks, so that the folder can be listed and
        // deleted even when one of them fails.
        QCOMPARE(::chmod(folder.toLocal8Bit().constData(), 0755), 0);
        QCOMPARE(result, 0);
        // A refused save must not leave a new file, nor may any save leave a temporary one.
        const QStringList expectedEntries =
            fileMode >= 0 ? QStringList{"fleet.flt"} : QStringList{};
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 expectedEntries);
        if (fileMode >= 0) {
            QCOMPARE(ReadFile(QString::fromStdString(path)),
                     saved ? Bytes(PatternedFleet(2)) : before);
            struct stat info {};
            QCOMPARE(::stat(path.c_str(), &info), 0);
            // The mask drops the file type and keeps the permission bits. They must be the same as
            // before, also when the content was replaced.
            QCOMPARE(int(info.st_mode & 07777), fileMode);
        }
    }

    void saveKeepsOwnerGroupAndMode() {
        if (::geteuid() != 0)
            QSKIP("only root can give the file to another user");
        const std::string path = Path("owned.flt").toStdString();
        SaveFleet(PatternedFleet(1), path);
        // The file now belongs to someone other than the saving process. A new file put in its
        // place would belong to root, so the save has to carry over owner, group and mode.
        QCOMPARE(::chown(path.c_str(), child::kUnprivilegedUser, child::kUnprivilegedGroup), 0);
        QCOMPARE(::chmod(path.c_str(), 0640), 0);
        SaveFleet(PatternedFleet(2), path);
        struct stat info {};
        QCOMPARE(::stat(path.c_str(), &info), 0);
        QCOMPARE(info.st_uid, child::kUnprivilegedUser);
        QCOMPARE(info.st_gid, child::kUnprivilegedGroup);
        QCOMPARE(int(info.st_mode & 07777), 0640);
        QCOMPARE(ReadFile(Path("owned.flt")), Bytes(PatternedFleet(2)));
    }

    // A symbolic link stays; the file it names gets the record, and is made
    // when it does not exist yet.
    void saveWritesThroughSymbolicLinks_data() {
        QTest::addColumn<QStringList>("links"); // each link names the next entry
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link beside its file") << QStringList{"link.flt"} << "real.flt" << true;
        QTest::newRow("link into another folder")
            << QStringList{"link.flt"} << "sub/real.flt" << true;
        // Here link.flt names sub/middle.flt, which in turn names real.flt; following one link
        // only would overwrite the second link with a file.
        QTest::newRow("chain of two links")
            << QStringList{"link.flt", "sub/middle.flt"} << "real.flt" << true;
        QTest::newRow("link to a file not made yet")
            << QStringList{"link.flt"} << "new.flt" << false;
    }
    void saveWritesThroughSymbolicLinks() {
        QFETCH(QStringList, links);
        QFETCH(QString, target);
        QFETCH(bool, targetExists);
        QVERIFY(QDir(m_folder->path()).mkdir("sub"));
        if (targetExists)
            SaveFleet(PatternedFleet(1), Path(target).toStdString());
        for (int i = 0; i < links.size(); ++i) {
            const QString next = i + 1 < links.size() ? links[i + 1] : target;
            // Relative to the link's own folder, as links usually are.
            const QString text = QFileInfo(Path(links[i])).dir().relativeFilePath(Path(next));
            // For sub/middle.flt the text is "../real.flt". It holds only from the link's own
            // folder, so a save that resolved it from the working directory would miss the file.
            QCOMPARE(
                ::symlink(text.toLocal8Bit().constData(), Path(links[i]).toLocal8Bit().constData()),
                0);
        }
        SaveFleet(PatternedFleet(2), Path(links.first()).toStdString());
        // Renaming a new file over the link's name would turn the link into a plain file.
        for (const QString& link : links)
            QVERIFY2(QFileInfo(Path(link)).isSymLink(), qPrintable(link));
        QCOMPARE(ReadFile(Path(target)), Bytes(PatternedFleet(2)));
        // The two lists differ only in the hidden files, so they are equal when no temporary file
        // is left in the test folder.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QDir(m_folder->path()).entryList(QDir::Files | QDir::System));
    }

    void saveRefusesWhatIsNotARegularFile() {
        const std::string fifo = Path("pipe.flt").toStdString();
        QCOMPARE(::mkfifo(fifo.c_str(), 0666), 0);
        QCOMPARE(FailsWith([&] { SaveFleet(PatternedFleet(1), fifo); }, NotRegular(fifo)), 0);
        struct stat info {};
        // lstat and the type check show that the pipe is still there and has not been replaced by
        // a file with the record.
        QCOMPARE(::lstat(fifo.c_str(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QCOMPARE(
            QDir(m_folder->path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"pipe.flt"});

        QVERIFY(QDir(m_folder->path()).mkdir("dir.flt"));
        // A folder is refused with the system's text for EISDIR and not with the message used for
        // the pipe.
        QCOMPARE(FailsWith([&] { SaveFleet(PatternedFleet(1), Path("dir.flt").toStdString()); },
                           std::strerror(EISDIR)),
                 0);
        QVERIFY(QFileInfo(Path("dir.flt")).isDir());
    }

    // A pipe or a device would be read for ever: refused at once, the record
    // unchanged.
    void loadRefusesWhatIsNotARegularFile_data() {
        QTest::addColumn<QString>("name"); // in the test folder unless absolute
        QTest::newRow("pipe") << "pipe.flt";
        QTest::newRow("endless device") << "/dev/zero";
    }
    void loadRefusesWhatIsNotARegularFile() {
        QFETCH(QString, name);
        const std::string path =
            QDir::isAbsolutePath(name) ? name.toStdString() : Path(name).toStdString();
        if (!QDir::isAbsolutePath(name))
            QCOMPARE(::mkfifo(path.c_str(), 0666), 0);
        // The load runs in a child with five seconds allowed, since opening a pipe that nobody
        // writes to would block, and the device never comes to an end.
        const int result = child::Run(
            [&] {
                TFleet fleet = PatternedFleet(4);
                const int outcome = FailsWith([&] { LoadFleet(fleet, path); }, NotRegular(path));
                if (outcome != 0)
                    return outcome;
                // A result of 3 means that the right error was thrown but the record had changed
                // by then.
                return Bytes(fleet) == Bytes(PatternedFleet(4)) ? 0 : 3;
            },
            false, std::chrono::seconds(5));
        QCOMPARE(result, 0);
    }

    // Only "no such file" means a fresh catalogue; any other failure to look
    // the name up is an error with the system's text.
    void loadFailsWhenTheNameCannotBeLookedUp_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("unprivileged");
        // The unprivileged child may not search the folder, so it cannot tell whether the file
        // exists. Taking that for a missing file would hide a saved fleet behind an empty
        // catalogue.
        QTest::newRow("folder that may not be searched") << "closed/flotta.dat" << EACCES << true;
        QTest::newRow("loop of links") << "loop" << ELOOP << false;
        QTest::newRow("name too long") << "long" << ENAMETOOLONG << false;
    }
    void loadFailsWhenTheNameCannotBeLookedUp() {
        QFETCH(QString, setup);
        QFETCH(int, error);
        QFETCH(bool, unprivileged);
        std::string path;
        if (setup == "loop") {
            path = Path("a.flt").toStdString();
            // Each link names the other, so following them never reaches a file and the system
            // gives ELOOP.
            QCOMPARE(::symlink("b.flt", path.c_str()), 0);
            QCOMPARE(::symlink("a.flt", Path("b.flt").toLocal8Bit().constData()), 0);
        } else if (setup == "long") {
            // The name has 304 characters, more than the 255 that common file systems allow for
            // one entry.
            path = Path(QString(300, 'x') + ".flt").toStdString();
        } else {
            QVERIFY(QDir(m_folder->path()).mkdir("closed"));
            SaveFleet(PatternedFleet(1), Path(setup).toStdString());
            // The test folder is opened to everyone, so that the refusal comes from the inner
            // folder. That one is closed only after the file has been saved in it.
            QCOMPARE(::chmod(m_folder->path().toLocal8Bit().constData(), 0755), 0);
            QCOMPARE(::chmod(Path("closed").toLocal8Bit().constData(), 0700), 0);
            path = Path(setup).toStdString();
        }
        // The child also compares the record with its starting bytes: had the error been taken for
        // a missing file, the catalogue would have overwritten them.
        const int result = child::Run(
            [&] {
                TFleet fleet = PatternedFleet(4);
                const int outcome =
                    FailsWith([&] { LoadFleet(fleet, path); }, std::strerror(error));
                if (outcome != 0)
                    return outcome;
                return Bytes(fleet) == Bytes(PatternedFleet(4)) ? 0 : 3;
            },
            unprivileged);
        QCOMPARE(result, 0);
    }
};

QTEST_APPLESS_MAIN(TestFleetFile)
#include "test_fleet_file.moc"
