// Cost of the menu screens: opening the level select (eight thumbnails read and shrunk, their
// frames, plates, badges and labels) up to its first drawn frame, and drawing a frame of it,
// of the options and of the statistics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "game/Harness.h"
#include "platform/sdl/DesktopShell.h"

namespace {

// A headless game drawn for real, on the start screen, with every third level completed and
// some differences found elsewhere.
class MenuBench {
public:
    MenuBench() {
        char tmpl[] = "/tmp/dt-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::string error;
        if (!assets_.load(DT_SOURCE_ASSETS, error)) std::cerr << error << "\n";
        renderer_ = dt::DesktopShell::headlessRenderer(assets_, error);
        if (!renderer_) std::cerr << error << "\n";
        dt::HarnessOptions o;
        o.saveDir = dir_;
        o.assetDir = DT_SOURCE_ASSETS;
        o.renderer = renderer_.get();
        h = std::make_unique<dt::Harness>(o);
        if (!h->start()) {
            std::cerr << h->error() << "\n";
            return;
        }
        started_ = h->runUntil(400, [&] { return h->screen() == "rStart"; });
        dt::Globals& g = h->g();
        g.review = 0;  // no minute ticks writing the save file meanwhile
        for (int n = 1; n <= dt::kLevelCount; ++n) {
            if (n % 3 == 0) g.nivel[n] = 2;
            g.setCell(n, dt::kRowFoundCount, n % 3 == 0 ? 5 : n % 5);
        }
    }
    ~MenuBench() {
        h.reset();
        std::filesystem::remove_all(dir_);
    }

    // What the Levels button does once clicked, then frames until the thumbnails have made
    // their frames, plates and badges, and the first frame drawn.
    void openLevelSelect(int level) {
        h->g().level = level;
        dt::Instance* button = h->engine().first("oLevels");
        h->engine().run(button, [](dt::Instance& i) { i.onTimer(0); });
        h->engine().frame({});
        h->engine().draw(*renderer_);
    }
    void show(const char* screen) {
        h->engine().gotoScreen(screen);
        h->engine().frame({});
    }

    bool started() const { return started_; }
    std::unique_ptr<dt::Harness> h;
    std::unique_ptr<dt::Renderer> renderer_;

private:
    std::string dir_;
    dt::AssetCatalog assets_;
    bool started_ = false;
};

MenuBench& bench() {
    static MenuBench b;
    return b;
}

// Alternates between two pages, so that every opening reads its eight pictures anew.
void BM_LevelSelectOpen(benchmark::State& state) {
    MenuBench& b = bench();
    if (!b.started()) {
        state.SkipWithError("the game could not start");
        return;
    }
    int page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.h->engine().gotoScreen("rStart");
        page = page % 37 + 1;
        state.ResumeTiming();
        b.openLevelSelect(8 * page);
    }
    dt::Engine& e = b.h->engine();
    if (e.screen() != "rLevel" || e.count("oRecuadro") != 8 || e.count("oCompleted") < 2) {
        state.SkipWithError("the level select did not open whole");
    }
    state.counters["badges"] = e.count("oCompleted");
}
BENCHMARK(BM_LevelSelectOpen)->Unit(benchmark::kMillisecond);

void drawFrames(benchmark::State& state, const char* screen) {
    MenuBench& b = bench();
    if (!b.started()) {
        state.SkipWithError("the game could not start");
        return;
    }
    b.show(screen);
    if (b.h->screen() != screen) state.SkipWithError("the screen did not open");
    for (auto _ : state) b.h->engine().draw(*b.renderer_);
}

void BM_LevelSelectFrameDraw(benchmark::State& state) { drawFrames(state, "rLevel"); }
BENCHMARK(BM_LevelSelectFrameDraw)->Unit(benchmark::kMillisecond);

void BM_OptionsFrameDraw(benchmark::State& state) { drawFrames(state, "rOption"); }
BENCHMARK(BM_OptionsFrameDraw)->Unit(benchmark::kMillisecond);

void BM_StatisticsFrameDraw(benchmark::State& state) { drawFrames(state, "rStat"); }
BENCHMARK(BM_StatisticsFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace
