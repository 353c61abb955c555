// The largest fleet-save report: home 1:1:1 and a tolerance so large that all
// 5200 pairs of difference and speed setting are accepted, written into a
// pane that discards its lines. Beside it the largest report of a current
// universe with a General's 5 % steps: home 1:1:1, 10400 pairs. The counter
// per_line is the time of one line. Beside them the same classic search as
// the command line answers it: `kestrovia-cli ... --json` run to its end in
// a fresh process, and `kestrovia-cli --help` for the start of the process
// alone.

#include "ChildRun.h"
#include "planners/Planners.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

class DiscardingPane : public IReportPane {
  public:
    std::size_t lines = 0;
    void Clear() override {}
    void SetColor(TColor) override {}
    void AppendLine(const std::string& line) override {
        benchmark::DoNotOptimize(line.data());
        ++lines;
    }
    void SetVerticalScrollBar(bool) override {}
};

class Texts : public IMomentTexts {
  public:
    std::string TimeText(TMoment m) const override {
        const long long s = MomentToSeconds(m) % 86400;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
        return buf;
    }
    std::string DateText(TMoment) const override { return "15/12/2026"; }
};

void Measure(benchmark::State& state, const TUniverse& universe, const char* home,
             const char* expected) {
    TFleet fleet{};
    InitFleet(fleet);
    SetShipCount(fleet, 4, 1);
    const TLingua texts = BuiltInTexts();
    const TFixedClock clock(SecondsToMoment(1797336000));
    const Texts moments;
    DiscardingPane pane;
    std::string label;
    TPlannerContext context{fleet,   texts, clock,
                            moments, pane,  [&label](const std::string& c) { label = c; }};
    context.universe = universe;
    TFleetSaveInput input;
    input.galaxy = input.system = input.planet = home;
    input.wantedReturn = SecondsToMoment(1797336000 + 7200);
    input.toleranceMinutes = 1000000;
    for (auto _ : state) {
        pane.lines = 0;
        RunFleetSaveSearch(input, context);
    }
    if (label != expected)
        state.SkipWithError("not every pair was accepted");
    state.counters["lines"] = static_cast<double>(pane.lines);
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(pane.lines),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void LargestFleetSaveReport(benchmark::State& state) {
    Measure(state, TUniverse{}, "1", "5200");
}
BENCHMARK(LargestFleetSaveReport)->Unit(benchmark::kMillisecond);

void LargestCurrentReportWithFivePercentSteps(benchmark::State& state) {
    TUniverse universe;
    universe.rules = TRules::Current;
    universe.playerClass = TPlayerClass::General;
    Measure(state, universe, "1", "10400");
}
BENCHMARK(LargestCurrentReportWithFivePercentSteps)->Unit(benchmark::kMillisecond);

// The build's kestrovia-cli, or another one named by KESTROVIA_BENCH_CLI (an
// older build, to compare).
std::string CommandLinePath() {
    const char* other = std::getenv("KESTROVIA_BENCH_CLI");
    return other && *other ? other : KESTROVIA_CLI_PATH;
}

void RunCommandLine(benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), CommandLinePath());
    for (auto _ : state)
        if (RunChild(args).status != 0) {
            state.SkipWithError("kestrovia-cli failed");
            break;
        }
}

void CommandLineJson(benchmark::State& state) {
    // The classic search above: a heavy fighter from 1:1:1, drives at 0,
    // the return two hours after now, every pair accepted.
    RunCommandLine(state, {"fleetsave", "--home", "1:1:1", "--ships", "hf=1", "--drives", "0,0,0",
                           "--now", "2026-12-15T12:00:00", "--return", "2026-12-15T14:00:00",
                           "--tolerance", "1000000", "--json"});
}
BENCHMARK(CommandLineJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void CommandLineStart(benchmark::State& state) {
    RunCommandLine(state, {"--help"});
}
BENCHMARK(CommandLineStart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
