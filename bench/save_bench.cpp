// Reading save files: a big one of many sections (a damaged or hand-grown file) must cost
// time in proportion to its size, and the game must reach its start screen with it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Harness.h"
#include "platform/IniStore.h"

namespace {

// `sections` sections of one key each, then the game's own: 1.3 MB at 100,000.
std::string manySections(int sections) {
    std::string text;
    for (int i = 0; i < sections; ++i) text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    return text + "[GLOBALES]\nlevel=42\ntuto=0\n";
}

void BM_ParseSections(benchmark::State& state) {
    const std::string text = manySections(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dt::IniData::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseSections)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// From launch to the start screen with the 100,000-section save.
void BM_StartWithHundredThousandSections(benchmark::State& state) {
    char tmpl[] = "/tmp/dt-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl) ? tmpl : "";
    std::ofstream(dir + "/save.ini") << manySections(100000);
    for (auto _ : state) {
        dt::HarnessOptions o;
        o.saveDir = dir;
        o.assetDir = DT_SOURCE_ASSETS;
        dt::Harness h(o);
        if (!h.start()) {
            state.SkipWithError("the game could not start");
            break;
        }
        if (!h.runUntil(400, [&] { return h.screen() == "rStart"; })) state.SkipWithError("no start screen");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartWithHundredThousandSections)->Unit(benchmark::kMillisecond);

}  // namespace
