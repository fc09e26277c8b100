// Double Take on the desktop: the game in a window, or a headless scripted run.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "game/GameSetup.h"
#include "game/Harness.h"
#include "core/Language.h"
#include "platform/sdl/CommandLine.h"
#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/DesktopShell.h"

namespace {

using Clock = std::chrono::steady_clock;

// Prints how long the first frame took, when DT_REPORT_STARTUP is set: from main, and from the
// launch when the launcher put its wall-clock time (ns) in DT_LAUNCH_NS. Set to "exit", the
// program ends after its first frame; to "exit:N", after N frames (the sound device and the
// first screens' work under way), printing the last frame's wall-clock time as it ends.
class StartupReport {
public:
    // The time counted "from main" starts when this object is made, so it has to be the first
    // thing in main.
    StartupReport() : main_(Clock::now()) {
        const char* v = std::getenv("DT_REPORT_STARTUP");
        enabled_ = v && *v && std::string(v) != "0";
        const std::string value = v ? v : "";
        if (enabled_ && value == "exit") exitAfter_ = 1;
        // The number starts after the five characters of "exit:". "exit:3" stops after 3 frames,
        // while "exit:0" or text that is not a number gives 1.
        if (enabled_ && value.rfind("exit:", 0) == 0)
            exitAfter_ = std::max(1L, std::strtol(value.c_str() + 5, nullptr, 10));
    }
    // Called after each drawn frame; true when the program should stop (a measuring run).
    bool frameDrawn() {
        if (!enabled_) return false;
        ++frames_;
        if (frames_ == 1) {
            double fromMain =
                std::chrono::duration<double, std::milli>(Clock::now() - main_).count();
            // Stands in for the time since launch when DT_LAUNCH_NS is not set.
            double fromLaunch = fromMain;
            // The launcher is another process, so its time is compared with the wall clock, not
            // with the steady clock used for main_. The difference in nanoseconds is divided by
            // 1e6 to give milliseconds.
            if (const char* launch = std::getenv("DT_LAUNCH_NS"))
                fromLaunch = (wallNs() - std::strtoll(launch, nullptr, 10)) / 1e6;
            std::cout << "startup first-frame-ms " << fromLaunch << " (from main " << fromMain
                      << ")\n";
        }
        // Without an exit count the line below is still printed at frame 1, but the result is
        // false and the program goes on. With "exit:3" it is printed at frame 3 and the result is
        // true.
        if (frames_ != std::max(exitAfter_, 1L)) return false;
        std::cout << "last-frame-ns " << wallNs() << std::endl;
        return exitAfter_ > 0;
    }

private:
    static long long wallNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    Clock::time_point main_;
    bool enabled_ = false;
    long exitAfter_ = 0;  // 0: the program goes on
    long frames_ = 0;
};

// Changes out only when the file could be opened.
bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Returns 1 when the assets, the script or the harness can't be set up, and otherwise the script's
// own result.
int runHeadless(const dt::CommandLine& cl, const std::string& assetDir, const std::string& saveDir) {
    dt::AssetCatalog assets;
    std::string error;
    if (!assets.load(assetDir, error)) {
        std::cerr << "doubletake: " << error << "\n";
        return 1;
    }
    std::unique_ptr<dt::Renderer> renderer = dt::DesktopShell::headlessRenderer(assets, error);
    // A missing renderer does not end the run, so scripts that take no shots can still be used;
    // o.renderer is then null.
    if (!renderer) std::cerr << "doubletake: " << error << " (shots will fail)\n";
    std::string script;
    // Without a script name the text stays empty and is passed to runScript as it is.
    if (!cl.script.empty() && !readText(cl.script, script)) {
        std::cerr << "doubletake: " << cl.script << ": cannot be read\n";
        return 1;
    }
    dt::HarnessOptions o;
    o.saveDir = saveDir;
    o.assetDir = assetDir;
    // Options left out get fixed values here, including seed 1, whereas runWindow draws a random
    // seed.
    o.language = cl.language.value_or("en");
    o.os = cl.os.value_or(dt::OsType::Android);
    o.network = cl.network.value_or(false);
    o.seed = cl.seed.value_or(1);
    o.renderer = renderer.get();
    // The real HTTP client: the promotion documents are read as in a window.
    dt::CurlHttp http(assetDir);
    // The options hold plain pointers to http and the renderer. Both are declared before h and so
    // are destroyed after it; keep that order.
    o.http = &http;
    o.houseAds = true;
    o.realTimeHttp = true;
    o.traceOut = cl.trace ? &std::cout : nullptr;
    dt::Harness h(o);
    if (!h.start()) {
        std::cerr << "doubletake: " << h.error() << "\n";
        return 1;
    }
    return dt::runScript(h, script, cl.shotsDir, std::cerr);
}

int runWindow(const dt::CommandLine& cl, const std::string& assetDir, const std::string& saveDir,
              StartupReport& report) {
    dt::DesktopShell shell;
    std::string error;
    if (!shell.open(cl, assetDir, saveDir, error)) {
        std::cerr << "doubletake: " << error << "\n";
        return 1;
    }
    uint64_t seed = cl.seed ? *cl.seed : std::random_device{}();
    // The game is built on the shell's platform, so the shell must be open by now and must outlive
    // it.
    dt::Game game(shell.platform(), seed);
    if (!dt::GameSetup::load(game, error)) {
        std::cerr << "doubletake: " << error << "\n";
        return 1;
    }
    dt::GameSetup::useHouseAds(game);
    // Passed on after loading and before the game starts.
    shell.setAnalyticsEndpoint(game.settings.analyticsEndpoint);
    game.start();
    std::vector<dt::InputEvent> input;
    while (shell.pollInput(input)) {
        int steps = shell.stepsDue();
        // Several steps can be due at once when the loop has fallen behind. Ending is tested
        // before each one, so no step runs after the game has ended.
        for (int i = 0; i < steps && !game.engine.ended(); ++i) {
            game.engine.frame(input);
            // The events go to the first step only; otherwise one tap would count again in each
            // further step of this round.
            input.clear();
        }
        if (game.engine.ended()) break;
        // However many steps ran, one picture is drawn. With none due there is nothing new to
        // show, and the frame is not counted in the report.
        if (steps > 0) {
            game.engine.draw(*shell.platform().renderer);
            if (report.frameDrawn()) break;
        }
        shell.waitForNextStep();
    }
    shell.endProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
    StartupReport report;
    dt::CommandLine cl;
    std::string error;
    // argv[0], the program's name, is left out. A bad command line ends with 2, failures in
    // setting up with 1.
    if (!dt::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
        std::cerr << "doubletake: " << error << "\n" << dt::CommandLine::usage();
        return 2;
    }
    if (cl.help) {
        std::cout << dt::CommandLine::usage();
        return 0;
    }
    // Checked before any assets are loaded, so an unknown language is reported as a command line
    // error, with result 2.
    if (cl.language) {
        std::string unknown = dt::unknownLanguageMessage(*cl.language);
        if (!unknown.empty()) {
            std::cerr << "doubletake: " << unknown << "\n";
            return 2;
        }
    }
    std::string assetDir = dt::DesktopShell::findAssets(cl.assetDir, DT_ASSETS_FROM_BINARY, DT_SOURCE_ASSETS);
    // The user's data folder is asked for only when no folder was given; an empty answer stops the
    // program below.
    std::string saveDir = cl.saveDir.empty() ? dt::DesktopShell::userDataDir() : cl.saveDir;
    if (saveDir.empty()) {
        std::cerr << "doubletake: no folder for the save file; give one with --save-dir\n";
        return 1;
    }
    return cl.headless ? runHeadless(cl, assetDir, saveDir) : runWindow(cl, assetDir, saveDir, report);
}
