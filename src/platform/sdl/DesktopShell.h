#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/sdl/CommandLine.h"

namespace dt {

// The desktop program around the game: the window and its renderer, sound, the input edge, the
// desktop services and the fixed-step pacing. Its header keeps SDL out of the program's main.
class DesktopShell {
public:
    DesktopShell();
    ~DesktopShell();

    // Reads the asset index, opens the window and starts the services; false with `error`.
    bool open(const CommandLine& options, const std::string& assetDir, const std::string& saveDir,
              std::string& error);
    // Everything the game is given; valid after open().
    Platform& platform() { return platform_; }
    Trace& trace() { return trace_; }
    void setAnalyticsEndpoint(const std::string& endpoint);

    // The input that arrived since the last call; false once the window has been closed.
    bool pollInput(std::vector<InputEvent>& out);
    // Steps due now (a few at most); then sleeps until the next one.
    int stepsDue();
    void waitForNextStep();
    // Ends the process after the last frame with only what must be done: the sound silenced,
    // what was printed flushed. The sound device, the window, textures, fonts, a request under
    // way and the libraries go with the process. The save file needs nothing here: it is
    // written whole at every change.
    [[noreturn]] void endProcess(int code);

    // The per-user data folder ("" when the system has none).
    static std::string userDataDir();
    // --assets when given, else the assets beside the binary's folder (a build folder in the
    // source tree), else those at `installed` relative to the binary's folder (an installed
    // game, ../share/games/doubletake), else `fallback`.
    static std::string findAssets(const std::string& given, const std::string& installed,
                                  const std::string& fallback);
    // A renderer on a 480 x 960 surface, no window; null with `error` when it cannot be made.
    static std::unique_ptr<Renderer> headlessRenderer(const AssetCatalog& assets,
                                                      std::string& error);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    AssetCatalog assets_;
    Trace trace_;
    Platform platform_;
};

}  // namespace dt
