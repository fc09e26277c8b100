// CPU while playing in a window: the play screen paced at 60 frames a second in a real
// window, beside its floor, the same draws made with plain SDL calls straight to a window of
// its own, in turn in the same run. Needs a display (run under xvfb-run); skipped without one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "play_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs `frame` 60 times a second for `frames` frames, sleeping between them; the process's
// CPU time over that span as a share of one core.
double cpuShare(int frames, const std::function<void()>& frame) {
    const auto step = std::chrono::nanoseconds(1000000000LL / 60);
    double cpu0 = cpuSeconds();
    auto start = Clock::now(), next = start;
    for (int i = 0; i < frames; ++i) {
        frame();
        next += step;
        std::this_thread::sleep_until(next);
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return (cpuSeconds() - cpu0) / wall;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_WindowPlayCpuVsFloor(benchmark::State& state) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((driver && std::string(driver) == "dummy") || !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    bench::PlayBench game(/*window=*/true);
    if (!game.pictureShown()) {
        state.SkipWithError("the game could not start in a window");
        return;
    }
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     dt::kScreenWidth, dt::kScreenHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) {
        state.SkipWithError("no window for the floor");
        return;
    }
    SDL_RenderSetLogicalSize(r, dt::kScreenWidth, dt::kScreenHeight);
    {
        std::unique_ptr<bench::PlainSdlFrame> floor = game.floorFrame(r);
        dt::Engine& e = game.h->engine();
        const std::vector<dt::InputEvent> none;
        std::vector<double> gameShare, floorShare;
        for (auto _ : state) {
            gameShare.push_back(cpuShare(120, [&] {
                SDL_PumpEvents();
                e.frame(none);
                e.draw(*game.log);
            }));
            floorShare.push_back(cpuShare(120, [&] {
                SDL_PumpEvents();
                floor->draw();
            }));
        }
        state.counters["game_cpu"] = median(gameShare);
        state.counters["floor_cpu"] = median(floorShare);
        state.counters["ratio"] = median(floorShare) > 0 ? median(gameShare) / median(floorShare) : 0;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
}
BENCHMARK(BM_WindowPlayCpuVsFloor)->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
