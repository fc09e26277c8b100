// Frame-loop and save-file costs: stepping idle instances, serializing and writing the
// save-everything step.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/Globals.h"
#include "core/SaveFile.h"
#include "platform/Engine.h"
#include "platform/IniStore.h"

namespace dt {
namespace {

// An object with nothing to do, as most of a screen's objects are on most frames.
class Idle : public Instance {
public:
    Idle() : Instance("Idle") {}
};

void BM_StepIdleInstances(benchmark::State& state) {
    Platform platform;
    Engine engine(platform);
    engine.registerKind("Idle", [] { return std::make_unique<Idle>(); });
    engine.registerScreen(ScreenDef{"s", {}});
    engine.start("s");
    for (int i = 0; i < state.range(0); ++i) engine.create("Idle", i % 480, i % 960);
    const std::vector<InputEvent> none;
    for (auto _ : state) engine.frame(none);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StepIdleInstances)->RangeMultiplier(2)->Range(125, 4000)->Complexity(benchmark::oN);

Globals fullGlobals() {
    Globals g;
    g.grid = Grid(kLevelCount, kGridRows);
    for (int n = 1; n <= kLevelCount; ++n) {
        g.nivel[n] = n % 3 ? 1 : 2;
        for (int r = 0; r < kGridRows; ++r) g.grid.set(n - 1, r, (n + r) % 4);
    }
    g.score = 123456;
    return g;
}

// The 307 keys of the save-everything step turned into the file's text.
void BM_SaveEverythingSerialize(benchmark::State& state) {
    Globals g = fullGlobals();
    IniData data;
    for (auto _ : state) {
        data.set("GLOBALES", "marcador", IniStore::formatNumber(g.score));
        data.set("GLOBALES", "level", IniStore::formatNumber(g.level));
        data.set("GLOBALES", "review", IniStore::formatNumber(g.review));
        data.set("GLOBALES", "pantallas", IniStore::formatNumber(g.pantallas));
        data.set("GLOBALES", "up", IniStore::formatNumber(g.up));
        data.set("GLOBALES", "lose", IniStore::formatNumber(g.lose));
        data.set("Datos", "objetos", g.grid.serialize());
        for (int n = 1; n <= kLevelCount; ++n) {
            data.set("GLOBALES", levelKey(n), IniStore::formatNumber(g.nivel[n]));
        }
        benchmark::DoNotOptimize(data.serialize());
    }
}
BENCHMARK(BM_SaveEverythingSerialize);

// The whole step as the game runs it: read the file, set 307 keys, write it atomically
// with its flush.
void BM_SaveEverythingAtomicWrite(benchmark::State& state) {
    char tmpl[] = "/tmp/dt-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    IniStore store(dir);
    Globals g = fullGlobals();
    for (auto _ : state) SaveFile::saveEverything(store, g);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveEverythingAtomicWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dt

