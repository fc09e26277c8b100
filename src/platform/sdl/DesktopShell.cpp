// The desktop program's window, services and pacing.
#include "platform/sdl/DesktopShell.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/DesktopAds.h"
#include "platform/sdl/DesktopAnalytics.h"
#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/DesktopVideoAds.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLinks.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowLook.h"

namespace dt {
namespace {

// Builds the window, sound and services on SDL, hands them to the game as pointers in platform_,
// and paces the loop in fixed steps. After a successful open(), the loop takes input, runs the
// steps due and waits, and the first wait does the work put off until a frame was drawn. The
// services live in parts_, so their pointers in platform_ hold only as long as it does. The shell
// ends either by its destructor, which takes everything down, or by endProcess, which leaves that
// to the system.
int64_t nowNs() {
    // Nanoseconds in one tick, worked out once because the frequency is fixed while the system
    // runs: 10,000,000 ticks a second give 100.
    static const double toNs = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) * toNs);
}

}  // namespace

// Members are destroyed from last to first, so analytics goes before the http object it was given
// a pointer to.
struct DesktopShell::Parts {
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<CurlHttp> http;
    std::unique_ptr<DesktopAnalytics> analytics;
    std::unique_ptr<SdlHaptics> haptics;
    DesktopDevice device;
    DesktopAds ads;
    DesktopVideoAds videoAds;
    SdlLinks links;
    SdlInput input;
    FramePacer pacer{nowNs()};
    bool firstFrameShown = false;
};

// Defined here because unique_ptr needs the whole of Parts to delete it, and the header only
// declares the name.
DesktopShell::DesktopShell() = default;

DesktopShell::~DesktopShell() {
    // Members would otherwise be destroyed after this body, and so after SDL_Quit; the renderer
    // and the audio device have to go while SDL still runs.
    parts_.reset();
    SDL_Quit();
}

bool DesktopShell::open(const CommandLine& options, const std::string& assetDir,
                        const std::string& saveDir, std::string& error) {
    // The assets come first: the renderer is built on them, and a failure here opens no window.
    if (!assets_.load(assetDir, error)) return false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    p.renderer = std::make_unique<SdlRenderer>(assets_, SdlRenderer::Mode::Window);
    if (!p.renderer->ok()) {
        error = p.renderer->error();
        return false;
    }
    // The sound device is opened after the first frame, and on a thread of its own: the
    // system's sound drivers load meanwhile, and nothing of it holds the frame up.
    p.audio = std::make_unique<SdlAudio>(assetDir, 16, SdlAudio::Open::WhenAsked);
    p.http = std::make_unique<CurlHttp>(assetDir);
    p.analytics = std::make_unique<DesktopAnalytics>(p.http.get(), "");
    p.haptics = std::make_unique<SdlHaptics>();
    // Only options that were given override the device; the others leave it to ask the system.
    if (options.os) p.device.overrideOs(*options.os);
    if (options.language) p.device.overrideLanguage(*options.language);
    if (options.network) p.device.overrideNetwork(*options.network);
    if (options.trace) trace_.setOutput(&std::cout);
    platform_.renderer = p.renderer.get();
    platform_.audio = p.audio.get();
    platform_.device = &p.device;
    platform_.analytics = p.analytics.get();
    platform_.ads = &p.ads;
    platform_.videoAds = &p.videoAds;
    platform_.haptics = p.haptics.get();
    platform_.links = &p.links;
    platform_.http = p.http.get();
    platform_.trace = &trace_;
    platform_.assets = &assets_;
    platform_.saveDir = saveDir;
    platform_.assetDir = assetDir;
    // Restarts the clock set when Parts was made, so the time spent opening the window and
    // services is not counted as steps due.
    p.pacer = FramePacer(nowNs());
    return true;
}

void DesktopShell::setAnalyticsEndpoint(const std::string& endpoint) {
    if (parts_) parts_->analytics->setEndpoint(endpoint);
}

bool DesktopShell::pollInput(std::vector<InputEvent>& out) {
    if (!parts_) return false;
    // Measured again at each poll, since the window may have changed size, and then used for every
    // event in this batch.
    Letterbox box = parts_->renderer->windowLetterbox();
    SDL_Event e;
    while (SDL_PollEvent(&e)) parts_->input.handle(e, box, out);
    return !parts_->input.quitRequested();
}

int DesktopShell::stepsDue() { return parts_ ? parts_->pacer.due(nowNs()) : 0; }

void DesktopShell::waitForNextStep() {
    if (!parts_) return;
    // The loop draws a frame before it first waits: what that frame did not need comes now.
    if (!parts_->firstFrameShown) {
        parts_->firstFrameShown = true;
        // The audio was made with Open::WhenAsked, so its device does not start to open before
        // this call.
        parts_->audio->openInBackground();
        dressWindow(parts_->renderer->window(), platform_.assetDir);
        parts_->haptics->open();
    }
    // One sleep to the step. Waking late by the timer's slack is harmless: the pacer counts
    // the steps that fell due meanwhile.
    int64_t wait = parts_->pacer.untilNext(nowNs());
    // A step lasts 16,666,666 ns; 10,000,000 ns after a step that ran on time, 6,666,666 are left
    // to sleep.
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

void DesktopShell::endProcess(int code) {
    // Neither closing the sound device (SDL lets two buffers drain) nor a device still being
    // opened (the system may take a while over its drivers) holds the exit up.
    if (parts_ && parts_->audio) parts_->audio->silence();
    // std::_Exit runs no destructors or exit handlers and need not flush open streams, so the
    // flushes have to come before it.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

std::string DesktopShell::userDataDir() {
    char* path = SDL_GetPrefPath("doubletake", "doubletake");
    if (!path) return "";
    // SDL's path ends in a separator; the loop below takes it off but leaves a lone "/" whole.
    std::string dir(path);
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string DesktopShell::findAssets(const std::string& given, const std::string& installed,
                                     const std::string& fallback) {
    // Returned without a look at the disk, so a mistyped folder is not quietly replaced by
    // another.
    if (!given.empty()) return given;
    if (char* base = SDL_GetBasePath()) {
        // The base path ends in a separator, so parent_path() only drops that: "/src/build/"
        // becomes "/src/build", and the first candidate is "/src/assets".
        const std::filesystem::path folder = std::filesystem::path(base).parent_path();
        SDL_free(base);
        std::vector<std::filesystem::path> candidates{folder.parent_path() / "assets"};
        if (!installed.empty()) candidates.push_back(folder / installed);
        for (const std::filesystem::path& candidate : candidates) {
            // With an error code the check gives false for an unreadable path instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate / "sprites.txt", ec)) {
                // The normal form folds the ".." away: "/usr/bin/../share/games/doubletake"
                // becomes "/usr/share/games/doubletake".
                return candidate.lexically_normal().string();
            }
        }
    }
    return fallback;
}

std::unique_ptr<Renderer> DesktopShell::headlessRenderer(const AssetCatalog& assets,
                                                         std::string& error) {
    auto r = std::make_unique<SdlRenderer>(assets, SdlRenderer::Mode::Headless);
    if (!r->ok()) {
        error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace dt
