// Frame cost of the play screen while a level is played, and the cost of starting a level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "game/Harness.h"
#include "platform/sdl/DesktopShell.h"
#include "play/oLupa.h"
#include "play/oScore1.h"
#include "play/oScore2.h"

namespace {

// A headless game drawn for real, standing on level 1 during play with both point counts
// running and crosses on the picture.
class PlayBench {
public:
    PlayBench() {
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
        started_ = true;
        h->runUntil(400, [&] { return h->screen() == "rStart"; });
        h->g().tuto = 0;
        h->g().review = 0;  // no minute ticks writing the save file meanwhile
        enterLevel(1);
    }
    ~PlayBench() {
        h.reset();
        std::filesystem::remove_all(dir_);
    }

    void enterLevel(int level) {
        h->g().level = level;
        h->engine().gotoScreen("rPlay");
        h->runUntil(200, [&] { return h->g().play == 1; });
        dt::Engine& e = h->engine();
        static_cast<dt::oScore1*>(e.create(dt::oScore1::kName, 0, 0))->scor = 1 << 30;
        static_cast<dt::oScore2*>(e.create(dt::oScore2::kName, 0, 0))->scor = 1 << 30;
        for (int i = 0; i < 2; ++i) e.create("oX", 100 + 40 * i, 100)->setTimer(0, 1 << 30);
    }

    // Switches the magnifier on with a finger held on the upper view (the pan runs every
    // frame), or lifts the finger and switches it off again.
    void magnify(bool on) {
        dt::oLupa* lupa = dt::oLupa::of(h->engine());
        if (!lupa) return;
        if (!on) h->release(240, 150);
        h->tap(lupa->x, lupa->y);
        if (on) {
            h->press(240, 150);
            h->steps(20);
        }
    }
    bool magnified() const { return h->g().zoom == 1 && h->engine().view(0).visible; }

    bool started() const { return started_; }
    bool pictureShown() const {
        if (!started_) return false;
        dt::Instance* level = h->engine().first("oLevel");
        return level && level->spriteInfo();
    }

    std::unique_ptr<dt::Harness> h;
    std::unique_ptr<dt::Renderer> renderer_;

private:
    std::string dir_;
    dt::AssetCatalog assets_;
    bool started_ = false;
};

PlayBench& bench() {
    static PlayBench b;
    return b;
}

void BM_PlayFrameStep(benchmark::State& state) {
    if (!bench().started()) {
        state.SkipWithError("the game could not start");
        return;
    }
    dt::Engine& e = bench().h->engine();
    const std::vector<dt::InputEvent> none;
    for (auto _ : state) e.frame(none);
    state.counters["marks"] = e.count("oTrue1") + e.count("oTrue11") + e.count("oTrue2") +
                              e.count("oTrue22") + e.count("oTrue3") + e.count("oTrue33") +
                              e.count("oTrue4") + e.count("oTrue44") + e.count("oTrue5") +
                              e.count("oTrue55");
}
BENCHMARK(BM_PlayFrameStep)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameDraw(benchmark::State& state) {
    PlayBench& b = bench();
    if (!b.pictureShown()) state.SkipWithError("the level picture is missing");
    for (auto _ : state) b.h->engine().draw(*b.renderer_);
}
BENCHMARK(BM_PlayFrameDraw)->Unit(benchmark::kMillisecond);

// The same frame with the magnifier on: both copies drawn again at twice the size over the
// photo areas, and a finger held on the upper view.
void BM_PlayFrameStepMagnified(benchmark::State& state) {
    PlayBench& b = bench();
    if (!b.started()) {
        state.SkipWithError("the game could not start");
        return;
    }
    b.magnify(true);
    if (!b.magnified()) state.SkipWithError("the magnifier did not switch on");
    dt::Engine& e = b.h->engine();
    const std::vector<dt::InputEvent> none;
    for (auto _ : state) e.frame(none);
    b.magnify(false);
}
BENCHMARK(BM_PlayFrameStepMagnified)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameDrawMagnified(benchmark::State& state) {
    PlayBench& b = bench();
    if (!b.pictureShown()) {
        state.SkipWithError("the level picture is missing");
        return;
    }
    b.magnify(true);
    if (!b.magnified()) state.SkipWithError("the magnifier did not switch on");
    for (auto _ : state) b.h->engine().draw(*b.renderer_);
    b.magnify(false);
}
BENCHMARK(BM_PlayFrameDrawMagnified)->Unit(benchmark::kMillisecond);

// Starting the play screen on a level whose picture is not loaded yet (levels 1 and 2 in
// turn): composing it from photograph and patches, uploading it and setting the level up.
void BM_StartLevel(benchmark::State& state) {
    PlayBench& b = bench();
    if (!b.started()) {
        state.SkipWithError("the game could not start");
        return;
    }
    int level = 2;
    for (auto _ : state) {
        b.h->g().level = level;
        b.h->engine().gotoScreen("rPlay");
        level = 3 - level;
    }
    if (!b.pictureShown()) state.SkipWithError("the level pictures cannot be composed");
}
BENCHMARK(BM_StartLevel)->Unit(benchmark::kMillisecond);

}  // namespace
