/*
 * Runs the game without a window by building a platform out of the fakes and calling the engine
 * frame by frame. Input and dialog answers wait in two queues, and step() hands them over, runs
 * one frame and draws it. start() has to succeed before anything that steps or inspects the game,
 * because the game object is made there.
 */
#include "game/Harness.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "core/CoreObjects.h"
#include "game/GameSetup.h"

namespace dt {

Harness::Harness(const HarnessOptions& options)
    : analytics(&trace), audio(&trace), options_(options) {
    device.os = options.os;
    device.language = options.language;
    device.network = options.network;
    trace.setOutput(options.traceOut);
    platform_.renderer = options.renderer ? options.renderer : &nullRenderer;
    platform_.audio = &audio;
    platform_.device = &device;
    platform_.analytics = &analytics;
    platform_.ads = &ads;
    platform_.videoAds = &videoAds;
    platform_.haptics = &haptics;
    platform_.links = &links;
    platform_.http = options.http ? options.http : &http;
    platform_.trace = &trace;
    platform_.assets = &assets_;
    platform_.saveDir = options.saveDir;
    platform_.assetDir = options.assetDir;
}

Harness::~Harness() = default;

bool Harness::start() {
    if (!assets_.load(options_.assetDir, error_)) return false;
    // The order matters: the assets are loaded before the game is built on the platform that
    // points to them, and the house ads replace the fake service before the game starts.
    game_ = std::make_unique<Game>(platform_, options_.seed);
    if (!GameSetup::load(*game_, error_)) return false;
    if (options_.houseAds) GameSetup::useHouseAds(*game_);
    game_->start();
    game_->engine.draw(*platform_.renderer);
    return true;
}

void Harness::step() {
    Engine& e = game_->engine;
    // At most one answer is used a frame, and it stays queued while no dialog is open, so answers
    // may be queued ahead of the dialogs they belong to.
    if (e.dialogOpen() && !answers_.empty()) {
        bool yes = answers_.front();
        answers_.erase(answers_.begin());
        e.answerDialog(yes);
    }
    if (options_.realTimeHttp && e.httpPending()) {
        std::this_thread::sleep_until(lastFrame_ + std::chrono::microseconds(1000000 / kFramesPerSecond));
    }
    lastFrame_ = std::chrono::steady_clock::now();
    std::vector<InputEvent> input;
    // Swapping empties the queue before the frame runs, so each event is delivered once.
    input.swap(input_);
    e.frame(input);
    e.draw(*platform_.renderer);
}

void Harness::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

namespace {
InputEvent touchEvent(InputEvent::Type type, double x, double y) {
    InputEvent ev;
    ev.type = type;
    ev.touch = Touch{x, y, x, y};
    return ev;
}
}  // namespace

void Harness::press(double x, double y) { input_.push_back(touchEvent(InputEvent::Type::Press, x, y)); }
void Harness::move(double x, double y) { input_.push_back(touchEvent(InputEvent::Type::Move, x, y)); }
void Harness::release(double x, double y) {
    input_.push_back(touchEvent(InputEvent::Type::Release, x, y));
}

void Harness::tap(double x, double y) {
    press(x, y);
    // The frame between the two events lets the game see the touch held down before it is lifted.
    step();
    release(x, y);
    step();
}

void Harness::back() {
    InputEvent ev;
    ev.type = InputEvent::Type::Back;
    input_.push_back(ev);
}

void Harness::queueAnswer(bool yes) { answers_.push_back(yes); }

Instance* Harness::frontMost(const std::string& kind) const {
    Instance* best = nullptr;
    for (Instance* inst : game_->engine.instances(kind)) {
        // At equal depth the higher id wins: of two instances at depth 5 with ids 8 and 12, the
        // second is returned.
        if (!best || inst->depth < best->depth ||
            (inst->depth == best->depth && inst->id() > best->id())) {
            best = inst;
        }
    }
    return best;
}

bool Harness::waitForStartup() {
    return runUntil(10 * kFramesPerSecond,
                    [&] { return screen() != CoreObjects::kLoadingScreen || engine().ended(); });
}

bool Harness::shot(const std::string& path) { return platform_.renderer->saveFrame(path); }

std::string Harness::saveFilePath() const { return options_.saveDir + "/" + kSaveFile; }

std::string Harness::saveFileText() const {
    std::ifstream in(saveFilePath(), std::ios::binary);
    if (!in) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace dt
