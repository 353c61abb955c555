// The largest fleet-save report (5200 result lines: one small cargo ship from
// 1:1:1 with a tolerance that takes every target and speed) put on screen:
// from the click of "Elabora" to the first painted page of the report pane,
// beside QTextEdit::setPlainText of the same text and QTextEdit::append of
// its lines one by one, each in its colour. Each run is timed until the pane
// has painted its first page and the event loop has nothing left to do at
// once.

#include "Main.h"
#include "MomentsQt.h"
#include "ReportPaneAdapter.h"
#include "SpinEdit.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kResults = 5200;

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

    TReportWindow() {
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
std::unique_ptr<TReportWindow> g_window;
std::unique_ptr<QTextEdit> g_textPane;

TReportWindow& Window() {
    if (!g_window)
        g_window = std::make_unique<TReportWindow>();
    return *g_window;
}

// The report's lines and colours, as the click writes them.
struct TReportCopy {
    QString text;
    QStringList lines;
    QList<QColor> colors;
};

const TReportCopy& Report() {
    static const TReportCopy copy = [] {
        TReportWindow& w = Window();
        w.Click();
        TReportCopy c;
        c.text = w.pane->toPlainText();
        for (int row = 0; row < w.pane->LineCount(); ++row) {
            c.lines.append(w.pane->LineText(row));
            c.colors.append(w.pane->LineColor(row));
        }
        return c;
    }();
    return copy;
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
    TReportWindow& w = Window();
    const int lines = int(Report().lines.size());
    for (auto _ : state)
        w.Click();
    state.counters["lines"] = w.pane->LineCount();
    if (w.pane->LineCount() != lines || lines < kResults)
        state.SkipWithError("the report is not the largest one");
}
BENCHMARK(BM_ClickToPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetPlainText(benchmark::State& state) {
    const TReportCopy& report = Report();
    QTextEdit& pane = *TextPane();
    for (auto _ : state) {
        pane.setPlainText(report.text);
        ShowFirstPage(pane);
    }
    state.counters["lines"] = pane.document()->blockCount();
}
BENCHMARK(BM_SetPlainText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AppendLineByLine(benchmark::State& state) {
    const TReportCopy& report = Report();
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
    g_textPane.reset();
    g_window.reset();
    return 0;
}
