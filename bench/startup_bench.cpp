// Start-up time: from launching the game to its first drawn frame in a window, beside a bare
// SDL program that only opens a window and a renderer and presents once. Both are measured as
// fresh processes, so the figures include loading the program. Run under a display (Xvfb).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

// The bare program: this same executable started with DT_BARE_CHILD set runs only this, before
// the benchmark library starts.
const int bareChild = [] {
    if (!std::getenv("DT_BARE_CHILD")) return 0;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480,
                                     960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    const char* launch = std::getenv("DT_LAUNCH_NS");
    double ms = launch ? (wallNs() - std::strtoll(launch, nullptr, 10)) / 1e6 : -1;
    std::printf("startup first-frame-ms %f\n", r ? ms : -1.0);
    std::fflush(stdout);
    _exit(0);
}();

std::string besideMe(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Starts a program with the launch time in its environment and reads the time it reports.
double launchAndReport(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& e : extraEnv) env.push_back(e);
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
    double ms = -1;
    if (rc == 0) {
        std::string out;
        char buf[256];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        size_t at = out.find("startup first-frame-ms ");
        if (at != std::string::npos) ms = std::atof(out.c_str() + at + 23);
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return ms;
}

void report(benchmark::State& state, double ms) {
    if (ms < 0) {
        state.SkipWithError("no frame reported (is there a display?)");
        return;
    }
    state.SetIterationTime(ms / 1000);
}

void BM_StartupBareSdlWindow(benchmark::State& state) {
    for (auto _ : state) report(state, launchAndReport({besideMe("dt_bench")}, {"DT_BARE_CHILD=1"}));
}

void BM_StartupGameFirstFrame(benchmark::State& state) {
    std::string saveDir = std::filesystem::temp_directory_path() / "dt_startup_bench";
    std::filesystem::create_directories(saveDir);
    for (auto _ : state)
        report(state, launchAndReport({besideMe("doubletake"), "--save-dir", saveDir},
                                      {"DT_REPORT_STARTUP=exit"}));
    std::filesystem::remove_all(saveDir);
}

}  // namespace

BENCHMARK(BM_StartupBareSdlWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGameFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
