// Where flotta.dat, kestrovia.ini and the languages live: beside a program the
// user may write, in the user's data folder for an installed or read-only
// copy; and the addresses of the version check that kestrovia.ini sets.

#include "DataFolders.h"
#include "LanguageMenu.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "ReportView.h"
#include "UpdateSettings.h"
#include "flight/Interfaccia.h"
#include "Update.h"
#include "support/MainWindowTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");
constexpr uid_t Nobody = 65534;

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

bool SetModes(const QString& path, mode_t modes) {
    return ::chmod(QFile::encodeName(path).constData(), modes) == 0;
}

// Runs check in a child process that has dropped to user and group 65534 (when
// started as root, which ignores file modes) and gives its exit status: the
// check's result, or 90 + n when the child could not become that user.
int RunUnprivileged(const std::function<int()>& check) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return 99;
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0)
                ::_exit(90);
            if (::setgid(Nobody) != 0)
                ::_exit(91);
            if (::setuid(Nobody) != 0)
                ::_exit(92);
        }
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return 98;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

class TestDataFolders : public TMainWindowTest {
    Q_OBJECT

  private:
    QString Path(const QString& relative) const { return m_dir->filePath(relative); }

  private slots:
    void init() { QVERIFY(StartTest()); }

    void cleanup() {
        // The read-only cases leave folders the cleanup must enter.
        QDir dir(Folder());
        SetModes(dir.path(), 0700);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            SetModes(dir.filePath(name), 0700);
        EndTest();
    }

    // ------------------------------------------------------------ the rule

    void writableProgramFolderKeepsEverythingBeside() {
        const QString program = Path(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/lang")));

        const TDataFolders folders = DecideDataFolders(program, Path(QStringLiteral("home")));
        QVERIFY(folders.BesideProgram);
        QCOMPARE(folders.Data, program);
        QCOMPARE(folders.Languages, program + QStringLiteral("/lang"));
        QCOMPARE(folders.FleetDataPath(), program + QStringLiteral("/flotta.dat"));
        QCOMPARE(folders.ConfigurationPath(), program + QStringLiteral("/kestrovia.ini"));
        // The probe leaves nothing behind.
        QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("lang")});
    }

    // An installation's bin folder counts as not the user's, whoever runs it
    // (root may write /usr/bin, but flotta.dat does not belong there).
    void installedCopyUsesTheUserDataFolder() {
        const QString bin = Path(QStringLiteral("usr/bin"));
        const QString lang = InstalledLanguageFolder(bin);
        QVERIFY(lang.startsWith(m_dir->path()));
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(lang));
        const QString home = Path(QStringLiteral("home/.local/share/Kestrovia"));

        const TDataFolders folders = DecideDataFolders(bin, home);
        QVERIFY(!folders.BesideProgram);
        QCOMPARE(folders.Data, home);
        QCOMPARE(folders.Languages, lang);
        QCOMPARE(folders.FleetDataPath(), home + QStringLiteral("/flotta.dat"));
        QCOMPARE(folders.ConfigurationPath(), home + QStringLiteral("/kestrovia.ini"));
        QVERIFY(!QFileInfo::exists(home)); // deciding creates nothing
    }

    void readOnlyProgramFolder_data() {
        QTest::addColumn<bool>("ownLanguages"); // a lang folder beside the program
        QTest::newRow("portable copy with its languages") << true;
        QTest::newRow("program alone") << false;
    }

    // Run as an unprivileged user: the program folder may not be written, the
    // data folder does not exist yet and is made on the first write.
    void readOnlyProgramFolder() {
        QFETCH(bool, ownLanguages);
        const QString program = Path(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(program));
        if (ownLanguages)
            QVERIFY(QDir().mkpath(program + QStringLiteral("/lang")));
        const QString homes = Path(QStringLiteral("homes"));
        QVERIFY(QDir().mkpath(homes));
        const QString data = homes + QStringLiteral("/nobody/.local/share/Kestrovia");
        QVERIFY(SetModes(m_dir->path(), 0755));
        QVERIFY(SetModes(program, 0555));
        QVERIFY(SetModes(homes, 0777));
        const QString languages =
            ownLanguages ? program + QStringLiteral("/lang") : InstalledLanguageFolder();

        const int status = RunUnprivileged([&] {
            if (IsWritableFolder(program))
                return 1;
            const TDataFolders folders = DecideDataFolders(program, data);
            if (folders.BesideProgram || folders.Data != data || folders.Languages != languages)
                return 2;
            if (QFileInfo::exists(data))
                return 3;
            if (!folders.MakeDataFolder())
                return 4;
            TFleet fleet{};
            InitFleet(fleet);
            Ship(fleet, 3).Count = 12;
            try {
                SaveFleet(fleet, folders.FleetDataPath().toStdString());
            } catch (...) {
                return 5;
            }
            return Ship(ReadFleetFile(folders.FleetDataPath()), 3).Count == 12 ? 0 : 6;
        });
        QCOMPARE(status, 0);
        QVERIFY(!QFileInfo::exists(program + QStringLiteral("/flotta.dat")));
        if (::geteuid() == 0)
            QCOMPARE(QFileInfo(data + QStringLiteral("/flotta.dat")).ownerId(), Nobody);
    }

    void unwritableDataFolderIsNoProgramFolder() {
        QVERIFY(!IsWritableFolder(Path(QStringLiteral("missing"))));
        WriteFile(Path(QStringLiteral("file")), "x");
        QVERIFY(!IsWritableFolder(Path(QStringLiteral("file"))));
    }

    // ------------------------------------------------------------ the window

    // The data folder is made on the first write, not when the window is
    // made: on a first start that is the system's language, stored when the
    // window is first shown; closing the window writes flotta.dat into it.
    void missingDataFolderIsMadeWhenTheWindowCloses() {
        const QString data = Path(QStringLiteral("home/.local/share/Kestrovia"));
        const TDataFolders folders{data, SourceLang, false};
        {
            TFleetMain window(folders, Path(QStringLiteral("working")));
            QCOMPARE(window.FleetDataPath(), data + QStringLiteral("/flotta.dat"));
            QCOMPARE(window.ConfigurationPath(), data + QStringLiteral("/kestrovia.ini"));
            QCOMPARE(window.LanguageFolder(), SourceLang);
            QVERIFY(!QFileInfo::exists(data));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));

            auto* edit = window.Control<QLineEdit>(QStringLiteral("FlottaEd5"));
            QVERIFY(edit);
            edit->setText(QStringLiteral("42"));
            window.FlottaEdExit(5);
            QVERIFY(window.close());
            QCoreApplication::processEvents();
        }
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(Ship(ReadFleetFile(data + QStringLiteral("/flotta.dat")), 5).Count, 42);
    }

    // Picking a language stores it in the user's kestrovia.ini, loaded from
    // the installed languages at the next start.
    void languageChoiceLivesInTheDataFolder() {
        const QString data = Path(QStringLiteral("home/.local/share/Kestrovia"));
        const QString working = Path(QStringLiteral("working"));
        QVERIFY(QDir().mkpath(working + QStringLiteral("/lang")));
        QVERIFY(QFile::copy(SourceLang + QStringLiteral("/English.lng"),
                            working + QStringLiteral("/lang/English.lng")));
        const TDataFolders folders{data, SourceLang, false};
        {
            TFleetMain window(folders, working);
            window.show();
            QAction* english = nullptr;
            for (QAction* entry :
                 window.Control<QMenu>(QStringLiteral("Confgurazioni1"))->actions()) {
                if (LanguageNameOfCaption(entry->text()) == u"English")
                    english = entry;
            }
            QVERIFY(english);
            english->trigger();
            QCoreApplication::processEvents();
            QVERIFY(m_boxes.isEmpty());
            QVERIFY(QFileInfo::exists(data + QStringLiteral("/kestrovia.ini")));
            QVERIFY(window.close());
        }
        TFleetMain again(folders, working);
        again.show();
        QCOMPARE(again.Control<QLabel>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Departure planet"));
        again.close();
    }

    // ------------------------------------------------------------ [Update]

    void updateSettings_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("expected"); // version page, counter, download, hint
        const TUpdateSettings d = DefaultUpdateSettings();

        QTest::newRow("no section")
            << QByteArray("[Configurazione]\nlingua=English\n")
            << QStringList{d.VersionPage, d.HitCounter, d.DownloadPage, d.VersionPageHint};
        QTest::newRow("all set") << QByteArray("[Update]\n"
                                               "VersionPage=https://home.test/v.html\n"
                                               "HitCounter=http://home.test/hit\n"
                                               "DownloadPage = \"https://home.test/get\"\n"
                                               "VersionPageHint=Version page on home.test\n")
                                 << QStringList{"https://home.test/v.html", "http://home.test/hit",
                                                "https://home.test/get",
                                                "Version page on home.test"};
        QTest::newRow("names in any case")
            << QByteArray("[update]\nversionpage=https://home.test/v.html\n")
            << QStringList{"https://home.test/v.html", d.HitCounter, d.DownloadPage,
                           d.VersionPageHint};
        QTest::newRow("not web addresses keep the built-in ones")
            << QByteArray("[Update]\nVersionPage=file:///etc/passwd\nHitCounter=\n"
                          "DownloadPage=home.test/get\n")
            << QStringList{d.VersionPage, d.HitCounter, d.DownloadPage, d.VersionPageHint};
    }

    void updateSettings() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, expected);
        const QString program = Path(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program));
        WriteFile(program + QStringLiteral("/kestrovia.ini"), ini);

        const TUpdateSettings settings =
            ReadUpdateSettings(program + QStringLiteral("/kestrovia.ini"));
        QCOMPARE((QStringList{settings.VersionPage, settings.HitCounter, settings.DownloadPage,
                              settings.VersionPageHint}),
                 expected);

        TUpdate update;
        ApplyUpdateSettings(update, settings);
        QCOMPARE(update.versionPageUrl(), QUrl(expected[0]));
        QCOMPARE(update.hitCounterUrl(), QUrl(expected[1]));
        QCOMPARE(update.findChild<QLabel*>(QStringLiteral("Label6"))->toolTip(), expected[3]);
        QCOMPARE(update.findChild<QLabel*>(QStringLiteral("Label7"))->toolTip(), expected[1]);

        // The main window names the download page in its title and help text.
        TFleetMain window(program);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral(" (") + expected[2] + u')'));
        auto* pane = window.Control<TReportView>(QStringLiteral("RichEdit1"));
        QVERIFY(pane);
        QVERIFY(pane->toPlainText().endsWith(u'\n' + expected[2]));
    }

    void missingIniGivesTheBuiltInSettings() {
        const TUpdateSettings settings = ReadUpdateSettings(Path(QStringLiteral("none.ini")));
        const TUpdateSettings d = DefaultUpdateSettings();
        QCOMPARE(settings.VersionPage, d.VersionPage);
        QCOMPARE(settings.HitCounter, d.HitCounter);
        QCOMPARE(settings.DownloadPage, d.DownloadPage);
        QCOMPARE(settings.VersionPageHint, d.VersionPageHint);
    }
};

QTEST_MAIN(TestDataFolders)
#include "test_data_folders.moc"
