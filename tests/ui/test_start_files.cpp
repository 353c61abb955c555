// What the start reads and builds: kestrovia.ini and each language file read
// once (counted by strace over a child that starts the window as the program
// does), and the windows the player may never open built when first opened,
// in the language the start applied.

#include "AboutBox.h"
#include "DataFolders.h"
#include "Falange.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "UniverseForm.h"
#include "Update.h"
#include "support/WindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
const QString kShipped = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

// A data folder with every shipped language and this kestrovia.ini.
bool PrepareFolder(const QString& folder, const QByteArray& ini) {
    if (!QDir().mkpath(folder + QStringLiteral("/lang")))
        return false;
    for (const QString& name : QDir(kShipped).entryList({QStringLiteral("*.lng")}, QDir::Files))
        if (!QFile::copy(kShipped + QLatin1Char('/') + name, folder + "/lang/" + name))
            return false;
    QFile file(folder + QStringLiteral("/kestrovia.ini"));
    return file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size();
}

// The child: the start as main.cpp makes it, up to the first painted window;
// it ends there, before closing writes anything.
int StartOnly(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    const boxes::ScopedRecorder recorder([](const boxes::Shown&) {});
    TFleetMain window(FoldersBesideProgram(folder));
    window.BuildSecondaryWindowsOnFirstUse();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        ::_exit(2);
    QCoreApplication::processEvents();
    std::fflush(nullptr);
    ::_exit(0);
}

// The captions of a window's labels and buttons, by object name.
QStringList Captions(const QWidget& window) {
    QStringList captions{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        captions << label->objectName() + QLatin1Char('=') + label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->objectName() + QLatin1Char('=') + button->text();
    return captions;
}

template <class T> int TopLevelCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<T*>(widget) != nullptr;
    return count;
}
} // namespace

class TestStartFiles : public TWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartTest()); }
    void cleanup() { EndTest(); }

    void startReadsEachFileOnce_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("a language chosen")
            << QByteArray("[Configurazione]\nlingua=English\nPage=1\nWidth=760\n");
        QTest::newRow("current rules, the strip shown")
            << QByteArray("[Configurazione]\nlingua=Deutsch\n[Universe]\nRules=current\n"
                          "PlayerClass=general\n[Update]\nDownloadPage=https://example.org/\n");
        // The universe dialog is built at start to name the value it refuses.
        QTest::newRow("a universe value refused")
            << QByteArray("[Configurazione]\nlingua=English\n[Universe]\nGalaxies=abc\n");
        QTest::newRow("the built-in texts") << QByteArray("[Configurazione]\nlingua=\n");
    }

    void startReadsEachFileOnce() {
        QFETCH(QByteArray, ini);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        const QString folder = Folder() + QStringLiteral("/data");
        QVERIFY(PrepareFolder(folder, ini));
        const QString log = Folder() + QStringLiteral("/opens.log");
        QProcess child;
        // Started in its folder, as from the folder the program lies in: the
        // language menu lists that folder's languages.
        child.setWorkingDirectory(folder);
        child.start(strace,
                    {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                     QStringLiteral("trace=open,openat"), QStringLiteral("-o"), log,
                     QCoreApplication::applicationFilePath(), QStringLiteral("--start"), folder});
        QVERIFY(child.waitForFinished(60000));
        QFile opens(log);
        if (child.exitCode() != 0 && !opens.exists())
            QSKIP("strace cannot trace here");
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(opens.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(opens.readAll());

        const auto count = [&text](const QString& path) {
            return text.count(QLatin1Char('"') + path + QLatin1Char('"'));
        };
        QCOMPARE(count(folder + QStringLiteral("/kestrovia.ini")), 1);
        const QStringList languages =
            QDir(folder + QStringLiteral("/lang")).entryList({QStringLiteral("*.lng")});
        QCOMPARE(languages.size(), 9);
        for (const QString& name : languages)
            QCOMPARE(count(folder + QStringLiteral("/lang/") + name), 1);
        // Nothing written: the start changes no file of the player's.
        QCOMPARE(count(folder + QStringLiteral("/kestrovia.ini.lock")), 0);
    }

    // Built when opened, each window shows what it showed when it was built
    // at start: the phalanx dialog the language pass's captions, the about
    // box its button's, the version check and the universe dialog their
    // titles.
    void windowsBuiltWhenOpenedSpeakTheLanguage() {
        QVERIFY(PrepareFolder(Folder(), "[Configurazione]\nlingua=English\n"));
        // The windows made up front, as the start made them before.
        auto before = std::make_unique<TFleetMain>(Folder(), Folder());
        TAboutBox about(before.get());
        about.ListLanguages(Folder() + QStringLiteral("/lang"));
        TUpdate update(before.get());
        TFalangeForm falange;
        falange.SetMainWindow(before.get());
        before->SetAboutBox(&about);
        before->SetUpdateWindow(&update);
        before->SetFalangeForm(&falange);
        before->show();

        auto window = std::make_unique<TFleetMain>(Folder(), Folder());
        window->BuildSecondaryWindowsOnFirstUse();
        ShowActive(*window);
        QCOMPARE(TopLevelCount<TFalangeForm>(), 1);
        QCOMPARE(TopLevelCount<TAboutBox>(), 1);
        QCOMPARE(TopLevelCount<TUpdate>(), 1);
        QVERIFY(window->findChildren<TUniverseForm*>().isEmpty());

        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton5"), Qt::LeftButton);
        TFalangeForm* built = window->FalangeForm();
        QVERIFY(built && built->isVisible());
        QCOMPARE(TopLevelCount<TFalangeForm>(), 2);
        QCOMPARE(Captions(*built), Captions(falange));
        QVERIFY(!window->isEnabled());
        built->close();
        QVERIFY(window->isEnabled());

        Find<QAction>(*window, "Info1")->trigger();
        QWidget* box = window->AboutBox();
        QVERIFY(box && box->isVisible());
        QCOMPARE(Find<QAbstractButton>(*box, "OKButton")->text(),
                 Find<QAbstractButton>(about, "OKButton")->text());
        QCOMPARE(Captions(*box), Captions(about));

        Find<QAction>(*window, "Aggiorna1")->trigger();
        QWidget* check = window->UpdateWindow();
        QVERIFY(check && check->isVisible());
        QCOMPARE(check->windowTitle(), update.windowTitle());
        QCOMPARE(Captions(*check), Captions(update));

        Find<QAction>(*window, "Universo1")->trigger();
        QVERIFY(window->UniverseForm().isVisible());
        QCOMPARE(window->UniverseForm().windowTitle(), QStringLiteral("Universe"));
        window->UniverseForm().reject();
        QVERIFY(m_boxes.isEmpty());
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0)
        return StartOnly(1, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestStartFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_start_files.moc"
