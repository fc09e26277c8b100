#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Input.h"
#include "platform/Instance.h"
#include "platform/Overlay.h"
#include "platform/Platform.h"

namespace dt {

// One object a screen's layout places.
struct Placement {
    std::string kind;
    double x = 0, y = 0;
};

// A named screen: its background colour and the objects placed when it starts.
struct ScreenDef {
    std::string name;
    std::vector<Placement> layout;
};

// An extra view: shows a region of the screen in another screen area at another size.
struct View {
    bool visible = false;
    ViewTransform transform;
};

// The frame loop: screens, instances, timers, touch dispatch, views, dialogs and the deferred
// requests (screen changes, restarts, removals) applied once the running handler has finished.
class Engine {
public:
    using Factory = std::function<std::unique_ptr<Instance>()>;

    explicit Engine(Platform& platform);
    ~Engine();

    Platform& platform() { return platform_; }
    // A context pointer the game sets once (its own state), handed to every object.
    void setContext(void* context) { context_ = context; }
    void* context() const { return context_; }

    void registerKind(const std::string& kind, Factory factory);
    void registerScreen(ScreenDef screen);
    bool hasKind(const std::string& kind) const { return factories_.count(kind) != 0; }
    bool hasScreen(const std::string& name) const { return screens_.count(name) != 0; }

    // Starts the run at the given screen (the first frame makes its objects).
    void start(const std::string& firstScreen);
    // Runs one frame with the input that arrived since the last one.
    void frame(const std::vector<InputEvent>& input);
    // Draws the current frame: instances by depth, then the visible views, then any dialog.
    void draw(Renderer& r);

    // Makes an instance of a registered kind; its create handler runs at once.
    Instance* create(const std::string& kind, double x, double y);
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(T::kName, x, y));
    }
    // Turns an instance into another kind in place: same position, no handlers run.
    Instance* changeKind(Instance* inst, const std::string& kind);
    // Asks for the removal of an instance once the running handler has finished.
    void remove(Instance* inst);

    // Requests, each applied once the running handler has finished.
    void gotoScreen(const std::string& name);
    void restartScreen();
    void restartGame();
    void endGame();

    const std::string& screen() const { return screen_; }
    bool ended() const { return ended_; }
    int64_t frameNumber() const { return frame_; }
    int64_t tick() const { return tick_; }

    // Live instances (not removed), in creation order.
    std::vector<Instance*> instances(const std::string& kind = "") const;
    int count(const std::string& kind) const;
    Instance* first(const std::string& kind) const;
    template <class T>
    T* first() const {
        return static_cast<T*>(first(T::kName));
    }

    View& view(int i) { return views_[i]; }
    // While draw() runs: the view being drawn through, null while the screen itself is drawn.
    const ViewTransform* drawingView() const { return drawingView_; }

    // Modal dialogs: while one is open no instance gets events, steps or timers.
    void question(const std::string& text, std::function<void(bool)> onAnswer);
    void message(const std::string& text, std::function<void()> onClose);
    bool dialogOpen() const { return dialog_ != nullptr; }
    const Dialog* dialog() const { return dialog_.get(); }
    // Answers the open dialog as a player's tap on its button would.
    void answerDialog(bool yes);
    void setDialogLabels(std::string yes, std::string no, std::string ok);

    // Whether a finger is held, and where.
    bool touchHeld() const { return held_; }
    const Touch& lastTouch() const { return lastTouch_; }
    // Whether a press arrived in the frame being run (it may have been released since).
    bool pressedThisFrame() const { return pressTick_ == tick_; }

    // Runs a handler of `inst` and applies the requests it made once the outermost one is done.
    void run(Instance* inst, const std::function<void(Instance&)>& handler);

    // Starts an HTTP GET or picture download whose answer reaches `who`'s onHttp between
    // frames (nothing when `who` is gone by then). Returns the handle, 0 when refused.
    int httpGet(Instance* who, const std::string& url);
    int httpPicture(Instance* who, const std::string& url);
    // The same for code that is not an instance (a service): `onResult` runs between frames.
    using HttpCallback = std::function<void(const HttpResult&)>;
    int httpGet(const std::string& url, HttpCallback onResult);
    int httpPicture(const std::string& url, HttpCallback onResult);

    // True while an HTTP answer is awaited.
    bool httpPending() const { return !httpOwners_.empty() || !httpCallbacks_.empty(); }

    // Lays an overlay over the game (null: none); it is not owned.
    void setOverlay(Overlay* overlay) { overlay_ = overlay; }
    // Whether an instance on screen lies over the overlay (which then takes no input).
    bool overlayCovered() const;

private:
    friend class Instance;
    void applyRequests();
    Instance* adopt(std::unique_ptr<Instance> inst, double x, double y);
    void openDialog(std::unique_ptr<Dialog> d);
    void deliverHttp();
    void dialogInput(const InputEvent& ev);
    void enterScreen(const std::string& name);
    void destroyAll(bool keepPersistent);
    Touch mapThroughViews(const Touch& t) const;
    void dispatch(const InputEvent& ev);
    std::vector<Instance*> frontToBack(double x, double y) const;
    std::vector<Instance*> snapshot() const;

    Platform& platform_;
    void* context_ = nullptr;
    std::map<std::string, Factory> factories_;
    std::map<std::string, ScreenDef> screens_;
    std::vector<std::unique_ptr<Instance>> instances_;
    std::string screen_;
    std::string firstScreen_;
    uint64_t nextId_ = 1;
    int64_t frame_ = 0;
    int64_t tick_ = 0;
    int running_ = 0;
    bool inFrame_ = false;
    bool ended_ = false;
    bool held_ = false;
    int64_t pressTick_ = -1;
    Touch lastTouch_;
    std::array<View, 2> views_;
    const ViewTransform* drawingView_ = nullptr;

    // Requests waiting for the running handler to finish.
    std::string pendingScreen_;
    bool pendingRestartGame_ = false;
    std::vector<Instance*> pendingRemovals_;

    std::map<int, uint64_t> httpOwners_;
    std::map<int, HttpCallback> httpCallbacks_;
    Overlay* overlay_ = nullptr;
    std::vector<std::unique_ptr<Instance>> graveyard_;  // freed at the end of the frame
    std::unique_ptr<Dialog> dialog_;
    std::vector<std::unique_ptr<Dialog>> dialogQueue_;
    std::string yesLabel_ = "Yes", noLabel_ = "No", okLabel_ = "OK";
};

}  // namespace dt
