// Frame cost of the play screen while a level is played, and the cost of starting a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "levels/LevelPicture.h"
#include "play_fixture.h"

namespace {

using bench::PlayBench;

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

// The game's frame beside its floor, the same draws made with plain SDL calls, timed in
// turn in each iteration; the time counted is the game's.
void playFrameVsFloor(benchmark::State& state, bool magnified) {
    PlayBench& b = bench();
    if (!b.pictureShown()) {
        state.SkipWithError("the level picture is missing");
        return;
    }
    if (magnified) b.magnify(true);
    if (magnified && !b.magnified()) state.SkipWithError("the magnifier did not switch on");
    std::unique_ptr<bench::PlainSdlFrame> floor = b.floorFrame();
    if (!floor->ok()) state.SkipWithError("the floor frame could not be made");
    using Clock = std::chrono::steady_clock;
    std::vector<double> game, plain;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.h->engine().draw(*b.log);
        auto t1 = Clock::now();
        floor->draw();
        auto t2 = Clock::now();
        game.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        plain.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(game.back() / 1000);
    }
    if (magnified) b.magnify(false);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["game_ms"] = median(game);
    state.counters["floor_ms"] = median(plain);
    state.counters["ratio"] = median(plain) > 0 ? median(game) / median(plain) : 0;
    state.counters["draws"] = static_cast<double>(floor->draws());
}
void BM_PlayFrameVsFloor(benchmark::State& state) { playFrameVsFloor(state, false); }
BENCHMARK(BM_PlayFrameVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_PlayFrameMagnifiedVsFloor(benchmark::State& state) { playFrameVsFloor(state, true); }
BENCHMARK(BM_PlayFrameMagnifiedVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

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

namespace {

// Starting a level beside its floor, decoding the level's photograph and patches and laying
// the patches on (what any start must do), timed in turn; the time counted is the game's.
void BM_StartLevelVsDecode(benchmark::State& state) {
    PlayBench& b = bench();
    if (!b.started()) {
        state.SkipWithError("the game could not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> game, decode;
    int level = 2;
    b.log->keepPictures(false);
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.h->g().level = level;
        b.h->engine().gotoScreen("rPlay");
        auto t1 = Clock::now();
        dt::LevelCopies copies;
        std::string error;
        benchmark::DoNotOptimize(dt::composeLevelCopies(DT_SOURCE_ASSETS, 5 - level, copies, error));
        auto t2 = Clock::now();
        game.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        decode.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(game.back() / 1000);
        level = 3 - level;
    }
    b.log->keepPictures(true);
    std::sort(game.begin(), game.end());
    std::sort(decode.begin(), decode.end());
    double g = game[game.size() / 2], d = decode[decode.size() / 2];
    state.counters["game_ms"] = g;
    state.counters["decode_ms"] = d;
    state.counters["ratio"] = d > 0 ? g / d : 0;
}
BENCHMARK(BM_StartLevelVsDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
