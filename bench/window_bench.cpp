// CPU and memory while playing in a window: the play screen paced at 60 frames a second in a
// real window, beside its floor, the same draws made with plain SDL calls straight to a window
// of its own, in turn in the same run. Needs a display (run under xvfb-run); skipped without
// one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "play_fixture.h"
#include "platform/fakes/Fakes.h"
#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/SdlAudio.h"

extern char** environ;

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

bool haveDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !(driver && std::string(driver) == "dummy") && std::getenv("DISPLAY");
}

void BM_WindowPlayCpuVsFloor(benchmark::State& state) {
    if (!haveDisplay()) {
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

// Memory while playing in a window, each side a process of its own whose peak resident size
// the system counts: the game playing level 1, and the floor drawing the same frame with
// plain SDL calls to a window, from the draws the game made (recorded headless beforehand by a
// third process, so that neither side holds the other's pictures).
constexpr int kMemoryFrames = 180;

// This process's peak resident size in KiB, as the system counts it for its own memory only.
// (A child's ru_maxrss would not do: the kernel carries the launching process's peak across
// the exec into it.)
long ownPeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Starts this program as one side and returns its peak resident size in MiB (-1: it failed).
double childPeakMiB(const std::string& role, const std::string& dir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("DT_BENCH_CHILD=" + role);
    env.push_back("DT_BENCH_DIR=" + dir);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    std::ifstream peak(dir + "/" + role + ".peak");
    long kib = -1;
    return peak >> kib && kib > 0 ? kib / 1024.0 : -1;
}

void BM_WindowPlayMemoryVsFloor(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    char tmpl[] = "/tmp/dt-bench-memory-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::vector<double> game, floor;
    if (childPeakMiB("record", dir) < 0) state.SkipWithError("could not record the play frame");
    for (auto _ : state) {
        double g = childPeakMiB("game", dir), f = childPeakMiB("floor", dir);
        if (g < 0 || f < 0) {
            state.SkipWithError("a side failed");
            break;
        }
        game.push_back(g);
        floor.push_back(f);
    }
    std::filesystem::remove_all(dir);
    state.counters["game_MiB"] = median(game);
    state.counters["floor_MiB"] = median(floor);
    state.counters["ratio"] = median(floor) > 0 ? median(game) / median(floor) : 0;
}
BENCHMARK(BM_WindowPlayMemoryVsFloor)->Iterations(3)->Unit(benchmark::kSecond);

// The sides of BM_WindowPlayMemoryVsFloor.
int recordFrame(const std::string& file) {
    bench::PlayBench game;
    if (!game.pictureShown()) return 1;
    game.log->record(true);
    game.h->engine().draw(*game.log);
    game.log->record(false);
    return game.log->save(file) ? 0 : 1;
}

int playGame() {
    bench::PlayBench game(/*window=*/true, /*keepPictures=*/false);
    if (!game.pictureShown()) return 1;
    // The services a game in a window has running as well: the sound device with the music,
    // and libcurl with its libraries, loaded by the first request (here one refused at once).
    dt::SdlAudio audio(DT_SOURCE_ASSETS, 16, dt::SdlAudio::Open::InBackground);
    audio.playLooping("sound_background");
    dt::CurlHttp http(DT_SOURCE_ASSETS);
    http.get("http://127.0.0.1:9/");
    dt::Engine& e = game.h->engine();
    const std::vector<dt::InputEvent> none;
    dt::HttpResult answer;
    cpuShare(kMemoryFrames, [&] {
        SDL_PumpEvents();
        e.frame(none);
        e.draw(*game.log);
        audio.isPlaying("sound_background");
        http.poll(answer);
    });
    return 0;
}

int playFloor(const std::string& file) {
    dt::AssetCatalog assets;
    std::string error;
    dt::NullRenderer none;
    bench::DrawLog log(none);
    if (!assets.load(DT_SOURCE_ASSETS, error) || !log.load(file)) return 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     dt::kScreenWidth, dt::kScreenHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, dt::kScreenWidth, dt::kScreenHeight);
    {
        bench::PlainSdlFrame floor(assets, log, r);
        log.runtime.clear();  // uploaded: the floor keeps no copy
        if (!floor.ok()) return 1;
        cpuShare(kMemoryFrames, [&] {
            SDL_PumpEvents();
            floor.draw();
        });
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

}  // namespace

int runBenchChild(const char* role) {
    const char* dir = std::getenv("DT_BENCH_DIR");
    if (!dir) return 2;
    const std::string file = std::string(dir) + "/frame.txt", r = role;
    int rc = 2;
    if (r == "record") rc = recordFrame(file);
    else if (r == "game") rc = playGame();
    else if (r == "floor") rc = playFloor(file);
    else return rc;
    std::ofstream(std::string(dir) + "/" + r + ".peak") << ownPeakKiB() << "\n";
    return rc;
}
