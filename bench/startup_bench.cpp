// Start-up and exit: from launching the game to its first drawn frame, beside the floor
// program (dt_floor, linked with SDL alone, which opens the same window and presents once),
// launched in turn in the same run; and from the game's last frame to the end of its process.
// Run once under a display (Xvfb) for the window, and with the dummy video driver.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string besideMe(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

struct Launch {
    double firstFrameMs = -1;  // from the launch to the first frame
    double exitMs = -1;        // from the last frame to the end of the process
};

// Starts a program with the launch time in its environment and reads what it reports; the game
// ends after `frames` frames.
Launch launch(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
              int frames = 1) {
    Launch out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& e : extraEnv) env.push_back(e);
    env.push_back(frames > 1 ? "DT_REPORT_STARTUP=exit:" + std::to_string(frames)
                             : std::string("DT_REPORT_STARTUP=exit"));
    env.push_back("DT_LAUNCH_NS=" + std::to_string(wallNs()));
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvCopy = argv;
    for (std::string& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc == 0) {
        std::string text;
        char buf[256];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        waitpid(pid, nullptr, 0);
        long long ended = wallNs();
        size_t at = text.find("startup first-frame-ms ");
        if (at != std::string::npos) out.firstFrameMs = std::atof(text.c_str() + at + 23);
        at = text.find("last-frame-ns ");
        if (at != std::string::npos)
            out.exitMs = (ended - std::atoll(text.c_str() + at + 14)) / 1e6;
    }
    close(fds[0]);
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The game and the floor in turn, each iteration, each ending after `frames` frames; the time
// counted is the game's first frame, or with `timeExit` its exit.
struct Runs {
    std::vector<double> game, floor, exit, floorExit;
};

Runs runPairs(benchmark::State& state, const std::vector<std::string>& env, int frames,
              bool timeExit) {
    std::string saveDir = std::filesystem::temp_directory_path() / "dt_startup_bench";
    std::filesystem::create_directories(saveDir);
    Runs r;
    for (auto _ : state) {
        Launch f = launch({besideMe("dt_floor")}, env, frames);
        Launch g = launch({besideMe("doubletake"), "--save-dir", saveDir}, env, frames);
        if (timeExit ? (g.exitMs < 0 || f.exitMs < 0) : (g.firstFrameMs < 0 || f.firstFrameMs < 0)) {
            state.SkipWithError(timeExit ? "no last frame reported (is there a display?)"
                                         : "no frame reported (is there a display?)");
            break;
        }
        state.SetIterationTime((timeExit ? g.exitMs : g.firstFrameMs) / 1000);
        r.game.push_back(g.firstFrameMs);
        r.floor.push_back(f.firstFrameMs);
        r.exit.push_back(g.exitMs);
        r.floorExit.push_back(f.exitMs);
    }
    std::filesystem::remove_all(saveDir);
    return r;
}

double ratio(const std::vector<double>& game, const std::vector<double>& floor) {
    return median(floor) > 0 ? median(game) / median(floor) : 0;
}

void startup(benchmark::State& state, const std::vector<std::string>& env) {
    Runs r = runPairs(state, env, 1, false);
    state.counters["game_ms"] = median(r.game);
    state.counters["floor_ms"] = median(r.floor);
    state.counters["ratio"] = ratio(r.game, r.floor);
    state.counters["exit_ms"] = median(r.exit);
    state.counters["floor_exit_ms"] = median(r.floorExit);
}

// The exit a player sees on closing the window: after three seconds of play, the sound device
// open and the first screen's work under way, from the last frame to the end of the process,
// beside the floor program's exit after as many frames of its own.
void exitWhilePlaying(benchmark::State& state, const std::vector<std::string>& env) {
    Runs r = runPairs(state, env, 180, true);
    state.counters["exit_ms"] = median(r.exit);
    state.counters["floor_exit_ms"] = median(r.floorExit);
    state.counters["ratio"] = ratio(r.exit, r.floorExit);
}

void BM_StartupWindow(benchmark::State& state) { startup(state, {}); }
void BM_ExitWhilePlayingWindow(benchmark::State& state) { exitWhilePlaying(state, {}); }
void BM_StartupDummyVideo(benchmark::State& state) {
    startup(state, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

}  // namespace

BENCHMARK(BM_StartupWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupDummyVideo)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExitWhilePlayingWindow)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
