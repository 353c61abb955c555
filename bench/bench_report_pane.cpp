// The largest fleet-save reports put on screen: from the click of "Elabora"
// to the first painted page of the report pane, beside
// QTextEdit::setPlainText of the same text (and QTextEdit::append of its
// lines one by one, each in its colour). The classic one: one small cargo
// ship from 1:1:1 with a tolerance that takes every target and speed, 5200
// result lines; the current rules' one: the same with a General's 5 % steps,
// 10400 result lines (argument 1 of each benchmark). Each run is timed until
// the pane has painted its first page and the event loop has nothing left
// to do at once.

#include "Main.h"
#include "MomentsQt.h"
#include "ReportPaneAdapter.h"
#include "SpinEdit.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The universes of the two reports, as kestrovia.ini holds them.
struct TReportCase {
    const char* ini;
    int results;
};
constexpr TReportCase kCases[] = {
    {"", 5200},
    {"[Universe]\nRules=current\nPlayerClass=general\n", 10400},
};

void ShowFirstPage(QWidget& pane) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(pane.grab());
    QCoreApplication::processEvents();
}

// The main window set up for the largest report; built once.
struct TReportWindow {
    QTemporaryDir folder;
    std::unique_ptr<TFleetMain> window;
    TReportView* pane = nullptr;
    QPushButton* elabora = nullptr;

    explicit TReportWindow(const TReportCase& report) {
        QFile ini(folder.filePath(QStringLiteral("kestrovia.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(report.ini);
        ini.close();
        window = std::make_unique<TFleetMain>(folder.path(), folder.path());
        window->show();
        QCoreApplication::processEvents();
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
        window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("1"));
        window->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("1"));
        auto* cargo = window->findChild<QLineEdit*>(QStringLiteral("FlottaEd1"));
        cargo->setText(QStringLiteral("1"));
        window->FlottaEdExit(1);
        // Sixteen days on either side of a return sixteen days ahead: longer
        // than the slowest round trip to the farthest galaxy.
        constexpr int kMinutes = 16 * 24 * 60;
        window->findChild<TSpinEdit*>(QStringLiteral("SpinEdit1"))->setValue(kMinutes);
        window->findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))
            ->setDateTime(WallClockNow().addSecs(qint64{kMinutes} * 60));
        pane = window->findChild<TReportView*>(QStringLiteral("RichEdit1"));
        elabora = window->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    }

    void Click() const {
        elabora->click();
        ShowFirstPage(*pane);
    }
};

// Built on first use, closed down before the application ends.
std::unique_ptr<TReportWindow> g_windows[std::size(kCases)];
std::unique_ptr<QTextEdit> g_textPane;

TReportWindow& Window(std::size_t report) {
    if (!g_windows[report])
        g_windows[report] = std::make_unique<TReportWindow>(kCases[report]);
    return *g_windows[report];
}

// The report's lines and colours, as the click writes them.
struct TReportCopy {
    QString text;
    QStringList lines;
    QList<QColor> colors;
};

const TReportCopy& Report(std::size_t report) {
    static TReportCopy copies[std::size(kCases)];
    static bool made[std::size(kCases)] = {};
    if (!made[report]) {
        made[report] = true;
        TReportWindow& w = Window(report);
        w.Click();
        TReportCopy& c = copies[report];
        c.text = w.pane->toPlainText();
        for (int row = 0; row < w.pane->LineCount(); ++row) {
            c.lines.append(w.pane->LineText(row));
            c.colors.append(w.pane->LineColor(row));
        }
    }
    return copies[report];
}

QTextEdit* TextPane() {
    if (!g_textPane) {
        g_textPane = std::make_unique<QTextEdit>();
        g_textPane->setObjectName(QStringLiteral("RichEdit1"));
        g_textPane->resize(690, 154);
        g_textPane->setLineWrapMode(QTextEdit::WidgetWidth);
        g_textPane->show();
    }
    return g_textPane.get();
}

void BM_ClickToPaint(benchmark::State& state) {
    const auto report = static_cast<std::size_t>(state.range(0));
    TReportWindow& w = Window(report);
    const int lines = int(Report(report).lines.size());
    for (auto _ : state)
        w.Click();
    state.counters["lines"] = w.pane->LineCount();
    if (w.pane->LineCount() != lines || lines < kCases[report].results)
        state.SkipWithError("the report is not the largest one");
}
BENCHMARK(BM_ClickToPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetPlainText(benchmark::State& state) {
    const TReportCopy& report = Report(static_cast<std::size_t>(state.range(0)));
    QTextEdit& pane = *TextPane();
    for (auto _ : state) {
        pane.setPlainText(report.text);
        ShowFirstPage(pane);
    }
    state.counters["lines"] = pane.document()->blockCount();
}
BENCHMARK(BM_SetPlainText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AppendLineByLine(benchmark::State& state) {
    const TReportCopy& report = Report(static_cast<std::size_t>(state.range(0)));
    QTextEdit& pane = *TextPane();
    for (auto _ : state) {
        pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane.clear();
        for (qsizetype i = 0; i < report.lines.size(); ++i) {
            pane.setTextColor(report.colors[i]);
            pane.append(report.lines[i]);
        }
        pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ShowFirstPage(pane);
    }
    state.counters["lines"] = pane.document()->blockCount();
}
BENCHMARK(BM_AppendLineByLine)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_textPane.reset();
    for (auto& window : g_windows)
        window.reset();
    return 0;
}
