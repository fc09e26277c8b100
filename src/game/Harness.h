#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/fakes/Fakes.h"

namespace dt {

// How a headless run is set up.
struct HarnessOptions {
    std::string saveDir;          // required: where save.ini lives
    std::string assetDir;         // the game's content
    std::string language = "en";
    OsType os = OsType::Android;
    bool network = false;
    uint64_t seed = 1;
    Renderer* renderer = nullptr;  // null: draw nothing (shots fail)
    Http* http = nullptr;          // null: the recording fake
    bool houseAds = false;         // the desktop's house ads in place of the fake ad service
    // Frames no faster than 60 a second while an HTTP answer is awaited, so that a real
    // server's answers land on the frames they would in a window.
    bool realTimeHttp = false;
    std::ostream* traceOut = nullptr;
};

// The whole game with recording fakes for every service, stepped frame by frame: what the
// headless mode and the tests drive.
class Harness {
public:
    explicit Harness(const HarnessOptions& options);
    ~Harness();

    // Loads the content and starts at the loading screen; false with error() otherwise.
    bool start();
    const std::string& error() const { return error_; }

    // Runs one frame with the queued input, then draws it.
    void step();
    void steps(int frames);
    // Steps until pred() holds or `maxFrames` pass; true when it held.
    template <class Pred>
    bool runUntil(int maxFrames, Pred pred) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }

    // Input for the next frame.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press on the next frame, release on the one after (two frames stepped).
    void tap(double x, double y);
    void back();
    // Queues the answer to the next dialog (answered as soon as one is open).
    void queueAnswer(bool yes);

    // The instance of a kind that a tap would reach first (lowest depth, then newest); null
    // when there is none.
    Instance* frontMost(const std::string& kind) const;
    // Steps until the start-up has left the loading screen (at most 10 s); false when it never
    // does. Assigning fields or changing screen before then would be undone by the loader.
    bool waitForStartup();

    // Writes a PNG of the last drawn frame.
    bool shot(const std::string& path);

    Game& game() { return *game_; }
    Globals& g() { return game_->g; }
    Engine& engine() { return game_->engine; }
    const std::string& screen() const { return game_->engine.screen(); }
    std::string saveFilePath() const;
    // The save file as it is on disk ("" when there is none).
    std::string saveFileText() const;

    FakeDevice device;
    RecordingAnalytics analytics;
    FakeAds ads;
    FakeVideoAds videoAds;
    RecordingHaptics haptics;
    RecordingLinks links;
    SilentAudio audio;
    FakeHttp http;
    Trace trace;
    NullRenderer nullRenderer;

private:
    HarnessOptions options_;
    AssetCatalog assets_;
    Platform platform_;
    std::unique_ptr<Game> game_;
    std::vector<InputEvent> input_;
    std::vector<bool> answers_;
    std::string error_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

// Runs a headless script (one command a line) against a harness; returns the exit status
// (0 when every expect held) and writes a message for the first that failed.
int runScript(Harness& h, const std::string& scriptText, const std::string& shotsDir,
              std::ostream& err);

}  // namespace dt
