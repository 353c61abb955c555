// Writing the largest fleet-save report (5200 coloured lines) into the real
// report pane: through the adapter's batch, against appending line by line.
// Each run is timed until the pane has painted its first page and the event
// loop has nothing left to do at once.

#include "ReportPaneAdapter.h"

#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kReportLines = 5200;

std::vector<std::string> ReportLines() {
    std::vector<std::string> lines;
    lines.reserve(kReportLines);
    for (int i = 0; i < kReportLines; ++i)
        lines.push_back("--> [1:100:" + std::to_string(10 + i % 5) +
                        "]  o  [1:100:" + std::to_string(6 - i % 5) +
                        "]   %Velocità: 100  Partenza alle 12:00:00 del 15/12/2026  "
                        "Durata viaggio: 1:23:20 Consumo deuterio: 15");
    return lines;
}

TColor LineColor(int i) {
    return i % 3 == 0 ? clMaroon : clGreen;
}

void ShowFirstPage(QTextEdit& pane) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(pane.grab());
    QCoreApplication::processEvents();
}

QTextEdit* Pane() {
    static QTextEdit* pane = [] {
        auto* edit = new QTextEdit;
        edit->setObjectName(QStringLiteral("RichEdit1"));
        edit->resize(690, 154);
        edit->setLineWrapMode(QTextEdit::WidgetWidth);
        edit->show();
        return edit;
    }();
    return pane;
}

void BM_AdapterBatch(benchmark::State& state) {
    const std::vector<std::string> lines = ReportLines();
    QTextEdit& pane = *Pane();
    TReportPaneAdapter adapter(&pane);
    for (auto _ : state) {
        {
            const TReportPaneAdapter::Batch batch(adapter);
            adapter.SetVerticalScrollBar(false);
            adapter.Clear();
            for (int i = 0; i < kReportLines; ++i) {
                adapter.SetColor(LineColor(i));
                adapter.AppendLine(lines[i]);
            }
            adapter.SetVerticalScrollBar(true);
        }
        ShowFirstPage(pane);
    }
    state.counters["lines"] = pane.document()->blockCount();
}
BENCHMARK(BM_AdapterBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AppendLineByLine(benchmark::State& state) {
    const std::vector<std::string> lines = ReportLines();
    QTextEdit& pane = *Pane();
    for (auto _ : state) {
        pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane.clear();
        for (int i = 0; i < kReportLines; ++i) {
            const TColor c = LineColor(i);
            pane.setTextColor(QColor(c.r, c.g, c.b));
            pane.append(QString::fromStdString(lines[i]));
        }
        pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ShowFirstPage(pane);
    }
    state.counters["lines"] = pane.document()->blockCount();
}
BENCHMARK(BM_AppendLineByLine)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    return 0;
}
