// The start as the player waits for it: from the start of a fresh process to
// the first painted main window, and the process's peak memory, beside a
// bare QMainWindow of the same size started the same way. Each run starts
// this program again in a child mode that starts as main.cpp does (the
// single-instance lock, the main window with the other windows left until
// first opened, the lock's listener),
// shows the main window and ends once it has painted; the time is the whole
// process's, from the spawn to its exit; the peak memory is the one each
// child has reached when its window has painted (VmHWM). The bare window is a small program
// of its own (BareWindow.cpp), linked with Qt Widgets only. The data folder is a scratch one
// with the shipped languages and an English configuration, as after the
// first start.
//   bench_start [benchmark options]      (QT_QPA_PLATFORM offscreen unless set)

#include "ChildRun.h"
#include "DataFolders.h"
#include "Main.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Ends the program once the watched window has painted.
class TQuitOnPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_done = false;
};

void PrepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Kestrovia"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// The program's own start, over the data folder `program`.
int StartMainWindow(int argc, char** argv, const QString& program) {
    QApplication app(argc, argv);
    PrepareApplication();
    const TDataFolders folders = FoldersBesideProgram(program);
    TFileLock instance;
    if (ClaimDataFolder(folders, instance) == TInstanceClaim::Running)
        return 3;
    TFleetMain fleetMain(folders);
    fleetMain.BuildSecondaryWindowsOnFirstUse();
    AnswerSecondStarts(folders, &fleetMain);
    TQuitOnPaint quit;
    fleetMain.installEventFilter(&quit);
    fleetMain.show();
    const int status = app.exec();
    WritePeakMemoryLine();
    return status;
}

std::string g_self; // this program
QString g_program;  // the scratch data folder
QSize g_size;       // the main window's size

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    double peak = 0;
    for (auto _ : state) {
        const TChildRun run = RunChild(args);
        if (run.status != 0 || run.peakMiB == 0) {
            state.SkipWithError("the child did not end by itself");
            break;
        }
        peak += run.peakMiB;
    }
    state.counters["peak_MiB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}

void BM_StartMainWindow(benchmark::State& state) {
    Measure(state, {g_self, "--start-main", g_program.toStdString()});
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartBareWindow(benchmark::State& state) {
    Measure(state, {KESTROVIA_BARE_WINDOW_PATH, std::to_string(g_size.width()),
                    std::to_string(g_size.height())});
}
BENCHMARK(BM_StartBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scratch folder: the shipped languages, English chosen, and the size
// the main window takes there.
void Prepare(int argc, char** argv, const QString& program) {
    QDir().mkpath(program + "/lang");
    const QDir lang(QStringLiteral(KESTROVIA_LANG_FOLDER));
    for (const QString& name : lang.entryList({QStringLiteral("*.lng")}, QDir::Files))
        QFile::copy(lang.filePath(name), program + "/lang/" + name);
    QFile ini(program + "/kestrovia.ini");
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Configurazione]\nlingua=English\n");
    ini.close();
    QApplication app(argc, argv);
    PrepareApplication();
    auto window = std::make_unique<TFleetMain>(FoldersBesideProgram(program));
    window->show();
    QCoreApplication::processEvents();
    g_size = window->size();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--start-main") == 0)
        return StartMainWindow(1, argv, QString::fromLocal8Bit(argv[2]));
    g_self = QFile::decodeName(argv[0]).toStdString();
    if (!g_self.starts_with('/'))
        g_self = (QDir::currentPath() + "/").toStdString() + g_self;
    QTemporaryDir scratch;
    g_program = scratch.path();
    Prepare(argc, argv, g_program);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
