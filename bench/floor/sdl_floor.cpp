// The start-up floor: a program linked with SDL alone that opens a 480 x 960 window with a
// renderer at the game's logical size, presents one black frame and exits. It reports the
// time from its launch (DT_LAUNCH_NS, wall-clock ns) to that frame, and the wall-clock time of
// its last frame, as the game does when DT_REPORT_STARTUP is set; with DT_REPORT_STARTUP=exit:N
// it presents N frames, 60 a second, before it ends.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480,
                                     960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, 480, 960);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    long long now = wallNs();
    const char* launch = std::getenv("DT_LAUNCH_NS");
    double ms = launch ? (now - std::strtoll(launch, nullptr, 10)) / 1e6 : -1;
    std::printf("startup first-frame-ms %f\n", ms);
    const char* report = std::getenv("DT_REPORT_STARTUP");
    long frames = report && std::strncmp(report, "exit:", 5) == 0 ? std::atol(report + 5) : 1;
    for (long i = 1; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(16);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        now = wallNs();
    }
    std::printf("last-frame-ns %lld\n", now);
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
