// Leaving the program and choosing fleet files, with the event loop running
// as it does for a user: quitting, closing the window, and the real Save and
// Load dialogs.

#include "Main.h"
#include "MessageBoxes.h"
#include "SpinEdit.h"
#include "flight/Interfaccia.h"
#include "support/FileDialogDouble.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

// Once a modal window of type T is up (inside its own loop), hands it to act;
// every time one is up when repeat is set. The returned poll may be deleted
// while it still waits.
template <class T> QPointer<QTimer> WhenModal(std::function<void(T*)> act, bool repeat = false) {
    // The timer has no parent. A one-shot poll deletes itself once it has fired; a repeating one
    // lives until its caller deletes it, which is why the pointer is returned.
    QPointer<QTimer> poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, repeat] {
        // Only the topmost modal window counts: while a message box stands over a file dialog, a
        // poll for QFileDialog finds no match and waits for the next tick.
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        // A one-shot poll stops before act runs, because act may enter another event loop, where
        // this timer could tick again. deleteLater puts the deletion off until control is back in
        // the loop that called this slot, so act stays valid while it runs.
        if (!repeat) {
            poll->stop();
            poll->deleteLater();
        }
        act(modal);
    });
    // Call this before opening the dialog: a modal call blocks its caller, so only a timer that is
    // already running can reach the window.
    poll->start();
    return poll;
}

// Enter in the dialog's name line, as a user confirms a typed name.
void Confirm(QFileDialog* dialog, const QString& name);

// The dialog's file name line.
QLineEdit* NameLine(QFileDialog* dialog) {
    // Finds the line by the object name it has in Qt's own file dialog. The result is null when
    // there is no such child: Inspect allows for that, Confirm needs the line to exist.
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void Confirm(QFileDialog* dialog, const QString& name) {
    NameLine(dialog)->setText(name);
    // Return can open a warning box with its own event loop, so this call may come back only after
    // that box has been closed.
    QTest::keyClick(NameLine(dialog), Qt::Key_Return);
}

// A copy of the dialog's settings, taken while it is up, so that the checks can run after the
// dialog call has returned.
struct SeenDialog {
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QString directory;
    QString typedName;
    QStringList nameFilters;
    QString defaultSuffix;
    bool confirmsOverwrite = true;
    // Set only by Inspect. Some defaults above equal the expected values, such as AcceptOpen for
    // loading, so tests check this first to know that a dialog really appeared.
    bool seen = false;
};

SeenDialog Inspect(QFileDialog* dialog) {
    SeenDialog seen;
    seen.acceptMode = dialog->acceptMode();
    seen.fileMode = dialog->fileMode();
    seen.directory = dialog->directory().absolutePath();
    // The marker keeps a missing name line from passing as an empty one in the tests that expect
    // no name.
    seen.typedName = NameLine(dialog) ? NameLine(dialog)->text() : QStringLiteral("<none>");
    seen.nameFilters = dialog->nameFilters();
    seen.defaultSuffix = dialog->defaultSuffix();
    // Qt's option is the negative one, so it is turned round here: option set means no
    // confirmation.
    seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    seen.seen = true;
    return seen;
}

#ifdef __linux__
// The names that take a new content in a folder, in order: each time a file
// is replaced by a temporary one renamed over it, as every save does.
class TFolderWrites {
  public:
    // Watching starts here, so earlier writes are not reported. IN_NONBLOCK lets Names return when
    // nothing is queued instead of waiting. With IN_MOVED_TO alone, a file written in place gives
    // no event; only one renamed into the folder does.
    explicit TFolderWrites(const QString& folder) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                IN_MOVED_TO);
    }
    ~TFolderWrites() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Valid() const { return m_fd >= 0; }
    // The names written since the last call; temporary files left out.
    QStringList Names() {
        QStringList names;
        // The bytes are read as inotify_event records, so the buffer needs that type's alignment.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            // One read returns as many whole events as fit, and the outer loop goes on until the
            // queue is empty, when read fails at once and n is -1.
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // len is the size of the name field with its padding zeros, not the length of the
                // text; decodeName stops at the first zero. An event without a name has len 0 and
                // gives an empty string.
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (!name.startsWith(QLatin1Char('.')) && !name.endsWith(QStringLiteral(".lock")))
                    names.append(name);
                // Records vary in size: a 16-byte header followed by len bytes. A name padded to
                // 16 bytes makes the step 16 + 16 = 32.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

  private:
    int m_fd = -1;
};
#endif

} // namespace

class TestMainExit : public TWindowTest {
    Q_OBJECT

  private:
    // The working folder belongs to the whole process, so each test puts back the one it found.
    QString m_previousCurrent;

    // An empty argument means the test's own folder. The second constructor argument stays
    // Folder() even when another data folder is given.
    std::unique_ptr<TFleetMain> OpenWindow(const QString& folder = QString()) {
        return Opened(std::make_unique<TFleetMain>(folder.isEmpty() ? Folder() : folder, Folder()));
    }

    // Selecting everything makes the typed digits replace the old count. The focus stays in the
    // field, so a test that needs the count committed must move it on itself.
    static void TypeCount(const TFleetMain& window, const char* edit, const QString& count) {
        auto* line = Find<QLineEdit>(window, edit);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, count);
    }

    // Writes a fleet with two marks, the count of kind 12 and home galaxy 2, by which a test can
    // tell a stored fleet from a fresh one. InitFleet comes first so that the marks are set on an
    // initialised fleet.
    static void StoreFleet(const QString& path, int count12) {
        TFleet fleet{};
        InitFleet(fleet);
        SetShipCount(fleet, 12, count12);
        fleet.HomeGalaxy = 2;
        SaveFleet(fleet, path.toStdString());
    }

  private slots:
    void init() {
        QVERIFY(StartTest());
        // The dialogs start from the working folder.
        m_previousCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Folder()));
    }

    void cleanup() {
        // Leaves the test's folder before EndTest runs.
        QDir::setCurrent(m_previousCurrent);
        EndTest();
    }

    // ------------------------------------------------------------ Quit

    // Quitting keeps the fleet as closing the window does: the count typed
    // (its field left or not), over a stored fleet or in a data folder that
    // does not exist yet.
    void quitKeepsTheTypedFleet_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("how");
        // Two folder states times three ways to quit give six rows.
        for (const bool stored : {true, false}) {
            for (const char* how : {"Tab, Ctrl+Q", "Ctrl+Q in the field", "File, Esci"})
                QTest::addRow("%s: %s", stored ? "stored fleet" : "new data folder", how)
                    << stored << QString::fromLatin1(how);
        }
    }

    void quitKeepsTheTypedFleet() {
        QFETCH(bool, stored);
        QFETCH(QString, how);
        TDataFolders folders = FoldersBesideProgram(Folder());
        if (stored) {
            StoreFleet(DataPath(), 3);
        } else {
            // Neither data nor Kestrovia is created here, so the quit has to make both levels
            // before it can save.
            folders.Data = m_dir->filePath(QStringLiteral("data/Kestrovia"));
            folders.BesideProgram = false;
        }
        auto window = Opened(std::make_unique<TFleetMain>(folders, Folder()));
        // The typed count goes to kind 2 while the stored fleet marks kind 12, so the checks below
        // can see both the new count and what was kept.
        TypeCount(*window, "FlottaEd2", QStringLiteral("321"));
        // Only this row leaves the field first, and the count is then in the fleet at once. In the
        // other two the quit itself has to take it from the field.
        if (how.startsWith(QLatin1String("Tab"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(Ship(window->Fleet(), 2).Count, 321);
        }

        QVERIFY(RunEventLoop([&] {
            if (how.startsWith(QLatin1String("File")))
                Find<QAction>(*window, "Exit1")->trigger();
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        }));
        QVERIFY(!window->isVisible());
        QVERIFY(m_boxes.isEmpty());
        // Reads the file back, as the window's own fleet would not show whether anything was
        // written.
        TFleet saved{};
        LoadFleet(saved, folders.FleetDataPath().toStdString());
        QCOMPARE(Ship(saved, 2).Count, 321);
        QCOMPARE(Ship(saved, 12).Count, stored ? 3 : 0);
        QCOMPARE(saved.HomeGalaxy, stored ? 2 : window->Fleet().HomeGalaxy);
        QVERIFY(QFileInfo::exists(folders.ConfigurationPath()));
    }

    // A quit whose save fails offers what a close offers; staying keeps the
    // program running, quitting without saving then ends it.
    void quitThatCannotSaveOffersTheWayOutOfAClose() {
        // A subfolder is used so that deleting it leaves the test's folder, which is also the
        // working folder, in place.
        const QString folder = m_dir->filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(folder));
        auto window = OpenWindow(folder);
        TypeCount(*window, "FlottaEd12", QStringLiteral("4"));
        QVERIFY(QDir(folder).removeRecursively()); // deleted while the program runs

        // The answer is the button's index: 0 saves elsewhere, 1 quits without saving, 2 stays, as
        // in the rows of the close test below.
        boxes::ScopedRecorder::SetAnswer(2); // keep the window open
        // Sent without RunEventLoop, since this quit is expected to leave the window open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QVERIFY(m_boxes[0].text.startsWith(QStringLiteral("Impossibile salvare la flotta in ") +
                                           folder + QStringLiteral("/flotta.dat: ")));
        QVERIFY(window->isVisible());
        // The failed save does not lose the typed count: it has gone from the field into the
        // fleet.
        QCOMPARE(Ship(window->Fleet(), 12).Count, 4);

        boxes::ScopedRecorder::SetAnswer(1); // quit without saving
        QVERIFY(RunEventLoop([&] { Find<QAction>(*window, "Exit1")->trigger(); }));
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[1].text, m_boxes[0].text);
        QVERIFY(!window->isVisible());
        // Neither attempt may bring the deleted folder back.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A close that cannot save says so with the file and the reason, and
    // offers to save the fleet elsewhere, to quit without saving or to stay.
    void closeThatCannotSaveOffersAWayOut_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("closes");
        // The columns are the button chosen, the name the file dialog gives and whether the window
        // closes. Choosing to save elsewhere and then cancelling, the second row, counts as
        // staying.
        QTest::newRow("save elsewhere") << 0 << "elsewhere.flt" << true;
        QTest::newRow("save elsewhere, cancelled") << 0 << "" << false;
        QTest::newRow("quit without saving") << 1 << "" << true;
        QTest::newRow("keep open") << 2 << "" << false;
    }

    void closeThatCannotSaveOffersAWayOut() {
        QFETCH(int, choice);
        QFETCH(QString, elsewhere);
        QFETCH(bool, closes);
        const QString folder = m_dir->filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(folder));
        auto window = OpenWindow(folder);
        TFixedFileDialogs dialogs;
        // An empty name stands for a cancelled dialog. It must not go through filePath, which
        // would turn it into the folder's path.
        dialogs.name = elsewhere.isEmpty() ? QString() : m_dir->filePath(elsewhere);
        window->SetFileDialogs(&dialogs);
        TypeCount(*window, "FlottaEd12", QStringLiteral("4"));
        Find<QLineEdit>(*window, "Edit1")->setFocus(); // commits kind 12
        QVERIFY(QDir(folder).removeRecursively()); // deleted while the program runs

        boxes::ScopedRecorder::SetAnswer(choice);
        QCOMPARE(window->close(), closes);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral("Impossibile salvare la flotta in ") + folder +
                     QStringLiteral("/flotta.dat: No such file or directory. Puoi salvare la "
                                    "flotta in un altro file, uscire senza salvarla o tenere "
                                    "aperta la finestra."));
        // The file dialog may come up only for choice 0, and then once, cancelled or not.
        QCOMPARE(dialogs.asked(), choice == 0 ? 1 : 0);
        QCOMPARE(window->isVisible(), !closes);
        if (!elsewhere.isEmpty()) {
            TFleet saved{};
            LoadFleet(saved, m_dir->filePath(elsewhere).toStdString());
            QCOMPARE(Ship(saved, 12).Count, 4);
        }
        QVERIFY(!QFileInfo::exists(folder));
        // dialogs is declared after window and so is destroyed before it; the window must let go
        // of the pointer first.
        window->SetFileDialogs(nullptr);
    }

    void closingTheWindowSavesAndEnds() {
        StoreFleet(DataPath(), 3);
        auto window = OpenWindow();
        TypeCount(*window, "FlottaEd12", QStringLiteral("7"));
        // Nothing here asks the program to quit, so the loop has to end through the close alone.
        QVERIFY(RunEventLoop([&] { window->close(); }));
        TFleet saved{};
        LoadFleet(saved, DataPath().toStdString());
        QCOMPARE(Ship(saved, 12).Count, 7);
        QVERIFY(m_boxes.isEmpty());
    }

    // Closing writes flotta.dat before anything else, then the window's
    // state in one replacement of kestrovia.ini.
    void closingSavesTheFleetFirstAndTheIniOnce() {
#ifdef __linux__
        StoreFleet(DataPath(), 3);
        auto window = OpenWindow();
        TypeCount(*window, "FlottaEd12", QStringLiteral("7"));
        // Created after StoreFleet and OpenWindow, so that only what the close writes is listed.
        TFolderWrites writes(m_dir->path());
        QVERIFY(writes.Valid());
        QVERIFY(RunEventLoop([&] { window->close(); }));
        const QString expected = QStringLiteral("flotta.dat kestrovia.ini");
        // Checks order and number together: a second replacement of the ini would add another
        // kestrovia.ini to the joined text and fail.
        QCOMPARE(writes.Names().join(QLatin1Char(' ')), expected);
        TFleet saved{};
        LoadFleet(saved, DataPath().toStdString());
        QCOMPARE(Ship(saved, 12).Count, 7);
        QVERIFY(m_boxes.isEmpty());
#else
        QSKIP("watches the folder with inotify");
#endif
    }

    // ------------------------------------------------------------ dialogs

    void loadDialogOffersExistingFilesOnly_data() {
        QTest::addColumn<bool>("fleetFolder");
        QTest::newRow("fleet folder") << true;
        QTest::newRow("no fleet folder") << false;
    }

    void loadDialogOffersExistingFilesOnly() {
        QFETCH(bool, fleetFolder);
        if (fleetFolder)
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("fleet")));
        TQtFleetFileDialogs dialogs;
        SeenDialog seen;
        // Starts with a marker, so that an empty list can only come from the dialog itself.
        QStringList selected{QStringLiteral("<unset>")};
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            seen = Inspect(dialog);
            selected = dialog->selectedFiles();
            dialog->reject();
        });
        QCOMPARE(dialogs.OpenFileName(nullptr), QString()); // cancelled
        QVERIFY(seen.seen);
        QCOMPARE(seen.acceptMode, QFileDialog::AcceptOpen);
        QCOMPARE(seen.fileMode, QFileDialog::ExistingFile);
        // The dialog opens in the subfolder fleet of the working folder if there is one, else in
        // the working folder.
        QCOMPARE(seen.directory, fleetFolder ? QDir(m_dir->path()).filePath(QStringLiteral("fleet"))
                                             : QDir(m_dir->path()).absolutePath());
        QCOMPARE(seen.typedName, QString());
        QCOMPARE(selected, QStringList());
        QCOMPARE(seen.nameFilters, QStringList{QStringLiteral("Fleet (*.flt)")});
    }

    void saveDialogPrefillsNoName_data() {
        QTest::addColumn<bool>("fleetFolder");
        QTest::newRow("fleet folder") << true;
        QTest::newRow("no fleet folder") << false;
    }

    void saveDialogPrefillsNoName() {
        QFETCH(bool, fleetFolder);
        if (fleetFolder)
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("fleet")));
        TQtFleetFileDialogs dialogs;
        SeenDialog seen;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            seen = Inspect(dialog);
            dialog->reject();
        });
        QCOMPARE(dialogs.SaveFileName(nullptr), QString()); // cancelled
        QVERIFY(seen.seen);
        QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
        QCOMPARE(seen.directory, fleetFolder ? QDir(m_dir->path()).filePath(QStringLiteral("fleet"))
                                             : QDir(m_dir->path()).absolutePath());
        QCOMPARE(seen.typedName, QString());
        QCOMPARE(seen.defaultSuffix, QStringLiteral("flt"));
        QVERIFY(!seen.confirmsOverwrite);
        QCOMPARE(seen.nameFilters, QStringList{QStringLiteral("Fleet (*.flt)")});
    }

    void saveDialogAddsTheExtension() {
        TQtFleetFileDialogs dialogs;
        WhenModal<QFileDialog>(
            [&](QFileDialog* dialog) { Confirm(dialog, QStringLiteral("mine")); });
        // There is no fleet subfolder here, so the typed "mine" becomes mine.flt in the working
        // folder. Only the name is returned; no fleet is saved.
        QCOMPARE(dialogs.SaveFileName(nullptr), QDir(m_dir->path()).filePath("mine.flt"));
    }

    void loadingAMissingNameKeepsTheFleet() {
        // The file holds 6 of kind 12, while the window gets 8 and a combustion level of 4, so any
        // load would show in the checks.
        StoreFleet(m_dir->filePath(QStringLiteral("kept.flt")), 6);
        auto window = OpenWindow();
        TypeCount(*window, "FlottaEd12", QStringLiteral("8"));
        Find<TSpinEdit>(*window, "SpinEdit2")->setValue(4);

        // A typed name of no file is not taken, by Enter nor by the open
        // button (forced here: it is disabled); then cancel.
        bool byEnter = false;
        bool byButton = false;
        int told = 0;
        // The inner poll is set up while the file dialog is open, because each refusal opens a
        // warning that blocks until it is closed. It repeats, since two refusals are expected.
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            const QPointer<QTimer> boxes = WhenModal<QMessageBox>(
                [&](QMessageBox* shown) {
                    ++told;
                    shown->accept();
                },
                true);
            Confirm(dialog, QStringLiteral("missing.flt"));
            byEnter = !dialog->isVisible();
            if (!byEnter) {
                // QFileDialog makes accept protected. Calling it through QDialog, where it is
                // public, still runs the file dialog's own version.
                static_cast<QDialog*>(dialog)->accept();
                byButton = !dialog->isVisible();
            }
            // A repeating poll never ends by itself and would go on accepting message boxes after
            // this dialog.
            delete boxes;
            dialog->reject();
        });
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QVERIFY(!byEnter);
        QVERIFY(!byButton);
        QCOMPARE(told, 2); // the dialog says why, each time
        QCOMPARE(Ship(window->Fleet(), 12).Count, 8);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd12")->text(), QStringLiteral("8"));
        QCOMPARE(window->Fleet().CombustionLevel, 4);
        // The warnings counted in told are the file dialog's own; the program's boxes are recorded
        // in m_boxes, and a refused name must cause none.
        QVERIFY(m_boxes.isEmpty());

        // An existing file loads.
        WhenModal<QFileDialog>(
            [&](QFileDialog* dialog) { Confirm(dialog, QStringLiteral("kept.flt")); });
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(Ship(window->Fleet(), 12).Count, 6);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd12")->text(), QStringLiteral("6"));
        QVERIFY(m_boxes.isEmpty());
    }

    // A save cut short by a kill leaves its temporary file; the next start
    // removes it and nothing else.
    void startRemovesLeftoverSaves() {
        StoreFleet(DataPath(), 3);
        const QString left = m_dir->filePath(QStringLiteral(".kestrovia-save-0000000000ff"));
        QFile file(left);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a fleet");
        file.close();
        auto window = OpenWindow();
        QVERIFY(!QFileInfo::exists(left));
        QCOMPARE(Ship(window->Fleet(), 12).Count, 3);
        // Files starting with a dot are listed only with QDir::Hidden. The exact list also shows
        // that starting writes no kestrovia.ini.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("flotta.dat")});
        QVERIFY(m_boxes.isEmpty());
    }

    void startUpWithoutFlottaDatIsAFirstStart() {
        auto window = OpenWindow();
        // A missing file is not a failed load: the window starts with zero counts, shows no
        // message and does not create flotta.dat.
        QVERIFY(!window->FleetLoadFailed());
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd12")->text(), QStringLiteral("0"));
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(DataPath()));
    }
};

QTEST_MAIN(TestMainExit)
#include "test_main_exit.moc"
