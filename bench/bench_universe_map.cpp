// Importing the map of a large universe: a universe.xml of 400 000 planets
// (a third with a moon, about 40 MB) read with Qt's XML reader into the map,
// the map written to and read back from its kept text file, and the player
// list filtered as the player types. Counters: peak_MB is the peak resident
// memory while one import ran (the document itself included), doc_MB the
// document's size.

#include "serverdata/MapXml.h"

#include "../tests/support/MapSamples.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr int kPlanets = 400000;

const std::string& Document() {
    static const std::string document = samples::LargeUniverseXml(kPlanets).toStdString();
    return document;
}

// The process's peak resident memory in MB since the last ResetPeak (Linux).
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void ReadUniverseXml(benchmark::State& state) {
    const std::string& document = Document();
    double peak = 0;
    for (auto _ : state) {
        ResetPeak();
        TUniverseMap map;
        ReadMapDocument(TMapDocument::Universe, document, map);
        benchmark::DoNotOptimize(map.planets.data());
        if (map.planets.size() != kPlanets)
            state.SkipWithError("planets lost");
        peak = std::max(peak, PeakMb());
    }
    state.counters["peak_MB"] = peak;
    state.counters["doc_MB"] = static_cast<double>(document.size()) / (1024.0 * 1024.0);
    state.counters["planets"] = kPlanets;
}
BENCHMARK(ReadUniverseXml)->Unit(benchmark::kMillisecond)->Iterations(3);

void KeptMapText(benchmark::State& state) {
    TUniverseMap map;
    ReadMapDocument(TMapDocument::Universe, Document(), map);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteMapText(map);
        bytes = text.size();
        const TUniverseMap read = ReadMapText(text);
        benchmark::DoNotOptimize(read.planets.data());
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(KeptMapText)->Unit(benchmark::kMillisecond)->Iterations(3);

void FilterPlayers(benchmark::State& state) {
    TUniverseMap map;
    TMapDocumentBuilder players(TMapDocument::Players);
    players.Root("players", {{"timestamp", "1798416000"}});
    for (int i = 1; i <= kPlanets / 10; ++i)
        players.Element("player", 2,
                        {{"id", std::to_string(i)}, {"name", "Player " + std::to_string(i)}});
    players.Finish(map);
    const char* const typed = state.range(0) == 0 ? "" : "yer 123";
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPlayers(map, typed).size());
    state.counters["players"] = kPlanets / 10;
}
// Every player (nothing typed yet), then a part of a name.
BENCHMARK(FilterPlayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
