/*
 * Drives the game frame by frame: input goes first to the overlay, then either to the open dialog
 * or to a game tick, which runs HTTP answers, timers, touches, the held finger and steps in that
 * order. While an instance handler runs under run(), the counter running_ holds back removals,
 * screen changes and restarts; applyRequests() carries them out once the outermost handler
 * returns. Objects removed during a frame stay allocated, marked removed_, until it ends, so the
 * raw pointers its loops hold stay valid.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <iostream>

#include "platform/Assets.h"
#include "platform/Renderer.h"
#include "platform/Trace.h"

namespace dt {

Engine::Engine(Platform& platform) : platform_(platform) {}

// The body runs before any member is destroyed, so instances, which point back here, are freed
// while the rest of the engine still exists.
Engine::~Engine() {
    instances_.clear();
    graveyard_.clear();
}

void Engine::registerKind(const std::string& kind, Factory factory) {
    factories_[kind] = std::move(factory);
}

void Engine::registerScreen(ScreenDef screen) {
    std::string name = screen.name;
    screens_[name] = std::move(screen);
}

void Engine::start(const std::string& firstScreen) {
    firstScreen_ = firstScreen;
    frame_ = 0;
    tick_ = 0;
    if (platform_.trace) platform_.trace->setFrame(0);
    // Raised so that a screen change asked for by one object's onCreate waits until the whole
    // layout has been placed.
    ++running_;
    enterScreen(firstScreen);
    --running_;
    applyRequests();
}

// Skips removed instances, so callers can walk a snapshot even when an earlier handler removed a
// later entry. Calls nest: an onCreate run from inside another handler ends with running_ at 1,
// and nothing is applied until the outer handler brings it to 0.
void Engine::run(Instance* inst, const std::function<void(Instance&)>& handler) {
    if (!inst || inst->removed_) return;
    ++running_;
    handler(*inst);
    --running_;
    if (running_ == 0) applyRequests();
}

Instance* Engine::adopt(std::unique_ptr<Instance> inst, double x, double y) {
    Instance* p = inst.get();
    p->engine_ = this;
    // Ids rise and are never reused, so they give creation order and can name an HTTP owner
    // without a pointer.
    p->id_ = nextId_++;
    p->x = x;
    p->y = y;
    if (!p->sprite_.empty()) p->setSprite(p->sprite_);
    instances_.push_back(std::move(inst));
    return p;
}

Instance* Engine::create(const std::string& kind, double x, double y) {
    auto it = factories_.find(kind);
    if (it == factories_.end()) {
        std::cerr << "doubletake: no object kind named " << kind << "\n";
        return nullptr;
    }
    Instance* p = adopt(it->second(), x, y);
    run(p, [](Instance& i) { i.onCreate(); });
    return p;
}

// The new object takes over the slot, id and position, so it keeps its place in creation order and
// receives answers to HTTP requests the old one made; the rest of its state comes from the
// factory. Callers must go on with the returned pointer.
Instance* Engine::changeKind(Instance* inst, const std::string& kind) {
    auto it = factories_.find(kind);
    if (!inst || inst->removed_ || it == factories_.end()) return inst;
    std::unique_ptr<Instance> fresh = it->second();
    fresh->engine_ = this;
    fresh->id_ = inst->id_;
    fresh->x = inst->x;
    fresh->y = inst->y;
    if (!fresh->sprite_.empty()) fresh->setSprite(fresh->sprite_);
    for (auto& slot : instances_) {
        if (slot.get() == inst) {
            inst->removed_ = true;
            // Kept rather than freed, since a handler of this very object may be making the call.
            graveyard_.push_back(std::move(slot));
            slot = std::move(fresh);
            return slot.get();
        }
    }
    return inst;
}

void Engine::remove(Instance* inst) {
    if (!inst || inst->removed_) return;
    // Set at once, which hides the instance from lookups and later events and makes a second call
    // do nothing; only onRemove waits.
    inst->removed_ = true;
    pendingRemovals_.push_back(inst);
    if (running_ == 0) applyRequests();
}

void Engine::gotoScreen(const std::string& name) {
    pendingScreen_ = name;
    if (running_ == 0) applyRequests();
}

void Engine::restartScreen() { gotoScreen(screen_); }

void Engine::restartGame() {
    pendingRestartGame_ = true;
    if (running_ == 0) applyRequests();
}

void Engine::endGame() { ended_ = true; }

// Works in rounds, because the handlers it sets off may ask for more. Removals go first, then a
// game restart, which drops a waiting screen change, then the screen change. Raising running_
// keeps requests made inside from starting a nested round.
void Engine::applyRequests() {
    ++running_;
    // Two screens that each send the game to the other would loop forever; after 64 rounds
    // whatever is left waits for the next call.
    for (int guard = 0; guard < 64; ++guard) {
        if (!pendingRemovals_.empty()) {
            std::vector<Instance*> removals;
            removals.swap(pendingRemovals_);
            for (Instance* inst : removals) inst->onRemove();
            continue;
        }
        if (pendingRestartGame_) {
            pendingRestartGame_ = false;
            pendingScreen_.clear();
            // A game restart discards persistent instances too, while a screen change keeps them.
            destroyAll(false);
            for (auto& v : views_) v = View{};
            enterScreen(firstScreen_);
            continue;
        }
        if (!pendingScreen_.empty()) {
            std::string next;
            next.swap(pendingScreen_);
            if (!screens_.count(next)) {
                std::cerr << "doubletake: no screen named " << next << "\n";
                continue;
            }
            destroyAll(true);
            for (auto& v : views_) v = View{};
            enterScreen(next);
            continue;
        }
        break;
    }
    --running_;
    // Free what was removed outside any frame (a frame frees its own at its end).
    if (running_ == 0 && !inFrame_) graveyard_.clear();
}

// Clears objects without calling onRemove. Slots moved to the graveyard become null and are erased
// after the walk.
void Engine::destroyAll(bool keepPersistent) {
    for (auto& slot : instances_) {
        if (!slot) continue;
        if (keepPersistent && slot->persistent && !slot->removed_) continue;
        slot->removed_ = true;
        graveyard_.push_back(std::move(slot));
    }
    instances_.erase(std::remove(instances_.begin(), instances_.end(), nullptr), instances_.end());
}

void Engine::enterScreen(const std::string& name) {
    auto it = screens_.find(name);
    if (it == screens_.end()) {
        std::cerr << "doubletake: no screen named " << name << "\n";
        return;
    }
    bool restart = name == screen_;
    screen_ = name;
    // A finger still down from the previous screen sends no held or move events here until it
    // presses again.
    held_ = false;
    if (platform_.trace) platform_.trace->line((restart ? "restart " : "screen ") + name);
    for (const Placement& p : it->second.layout) create(p.kind, p.x, p.y);
    // Runs after the whole layout exists, so onScreenStart can look up the other placed objects;
    // persistent instances carried over get the call as well.
    for (Instance* inst : snapshot()) {
        if (!inst->removed_) inst->onScreenStart();
    }
}

// Loops walk this copy because a handler may create instances, and growing instances_ would
// invalidate its iterators. An instance made during a loop is first reached by the next snapshot.
std::vector<Instance*> Engine::snapshot() const {
    std::vector<Instance*> out;
    out.reserve(instances_.size());
    for (const auto& p : instances_) {
        if (p && !p->removed_) out.push_back(p.get());
    }
    return out;
}

std::vector<Instance*> Engine::instances(const std::string& kind) const {
    std::vector<Instance*> out;
    for (const auto& p : instances_) {
        if (p && !p->removed_ && (kind.empty() || p->kind_ == kind)) out.push_back(p.get());
    }
    return out;
}

int Engine::count(const std::string& kind) const {
    int n = 0;
    for (const auto& p : instances_) {
        if (p && !p->removed_ && p->kind_ == kind) ++n;
    }
    return n;
}

Instance* Engine::first(const std::string& kind) const {
    for (const auto& p : instances_) {
        if (p && !p->removed_ && p->kind_ == kind) return p.get();
    }
    return nullptr;
}

// frame_ counts every call, tick_ only those that begin without a dialog. Timers compare with
// tick_, so one that is 10 ticks away when a dialog opens is still 10 ticks away when it closes.
void Engine::frame(const std::vector<InputEvent>& input) {
    ++frame_;
    inFrame_ = true;
    if (platform_.trace) platform_.trace->setFrame(frame_);
    std::vector<InputEvent> forGame;
    for (const InputEvent& ev : input) {
        if (overlay_ && !overlayCovered() && overlay_->input(ev)) {
            // The game never sees this release, so held_ must be cleared here or the finger would
            // seem to stay down.
            if (ev.type == InputEvent::Type::Release) held_ = false;
        } else {
            forGame.push_back(ev);
        }
    }
    if (overlay_) overlay_->step();
    if (dialog_) {
        for (const InputEvent& ev : forGame) dialogInput(ev);
    } else {
        ++tick_;
        deliverHttp();
        for (Instance* inst : snapshot()) {
            // A dialog opened by a handler stops the rest of the tick. Timers passed over stay
            // due, as the test below is fireAt_ <= tick_ and not equality.
            for (int n = 0; n < Instance::kTimers && !dialog_; ++n) {
                if (inst->removed_) break;
                if (inst->fireAt_[n] != 0 && inst->fireAt_[n] <= tick_) {
                    // Cleared before the call so that onTimer can set the same timer again; 0
                    // means not set.
                    inst->fireAt_[n] = 0;
                    run(inst, [n](Instance& i) { i.onTimer(n); });
                }
            }
            if (dialog_) break;
        }
        for (const InputEvent& ev : forGame) {
            if (dialog_) break;
            dispatch(ev);
        }
        if (held_ && !dialog_) {
            for (Instance* inst : snapshot()) {
                if (dialog_) break;
                Touch t = lastTouch_;
                run(inst, [&t](Instance& i) { i.onHeldAnywhere(t); });
            }
        }
        if (!dialog_) {
            for (Instance* inst : snapshot()) {
                if (dialog_) break;
                run(inst, [](Instance& i) { i.onStep(); });
            }
        }
    }
    inFrame_ = false;
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                    [](const auto& p) { return !p || p->removed_; }),
                     instances_.end());
    graveyard_.clear();
}

void Engine::deliverHttp() {
    if (!platform_.http) return;
    HttpResult result;
    while (platform_.http->poll(result)) {
        if (auto cb = httpCallbacks_.find(result.handle); cb != httpCallbacks_.end()) {
            // Taken out of the map before it runs, so the callback can start another request and
            // add to the map.
            HttpCallback onResult = std::move(cb->second);
            httpCallbacks_.erase(cb);
            onResult(result);
            applyRequests();
            continue;
        }
        auto it = httpOwners_.find(result.handle);
        if (it == httpOwners_.end()) continue;
        uint64_t owner = it->second;
        httpOwners_.erase(it);
        // The owner is searched by id among the live instances; if it has gone, the answer is
        // dropped.
        for (Instance* inst : snapshot()) {
            if (inst->id_ == owner) {
                run(inst, [&result](Instance& i) { i.onHttp(result); });
                break;
            }
        }
    }
}

int Engine::httpGet(Instance* who, const std::string& url) {
    if (!platform_.http || !who) return 0;
    int handle = platform_.http->get(url);
    // An answer can't come ahead of this entry, because answers are handed out only when
    // deliverHttp() polls.
    if (handle > 0) httpOwners_[handle] = who->id_;
    return handle;
}

int Engine::httpGet(const std::string& url, HttpCallback onResult) {
    if (!platform_.http) return 0;
    int handle = platform_.http->get(url);
    if (handle > 0) httpCallbacks_[handle] = std::move(onResult);
    return handle;
}

int Engine::httpPicture(const std::string& url, HttpCallback onResult) {
    if (!platform_.http) return 0;
    int handle = platform_.http->getPicture(url);
    if (handle > 0) httpCallbacks_[handle] = std::move(onResult);
    return handle;
}

int Engine::httpPicture(Instance* who, const std::string& url) {
    if (!platform_.http || !who) return 0;
    int handle = platform_.http->getPicture(url);
    if (handle > 0) httpOwners_[handle] = who->id_;
    return handle;
}

// Views are tried last to first, as draw() paints the later one on top. With a port at x = 600,
// 200 wide, showing a region at x = 0, 800 wide, a touch at 650 becomes 0 + 50 * 800 / 200 = 200.
Touch Engine::mapThroughViews(const Touch& t) const {
    for (int i = static_cast<int>(views_.size()) - 1; i >= 0; --i) {
        const View& v = views_[i];
        const RectF& port = v.transform.port;
        const RectF& region = v.transform.region;
        if (!v.visible || port.w <= 0 || port.h <= 0 || !port.contains(t.x, t.y)) continue;
        Touch m = t;
        m.x = region.x + (t.x - port.x) * region.w / port.w;
        m.y = region.y + (t.y - port.y) * region.h / port.h;
        return m;
    }
    return t;
}

// The reverse of the order in draw(). With ids 5 and 9 at depth 0 and id 2 at depth -1, touches go
// to 2, 9, 5 and drawing goes 5, 9, 2.
std::vector<Instance*> Engine::frontToBack(double x, double y) const {
    std::vector<Instance*> hits;
    for (const auto& p : instances_) {
        if (p && !p->removed_ && p->contains(x, y)) hits.push_back(p.get());
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Instance* a, const Instance* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->id_ > b->id_;
    });
    return hits;
}

void Engine::dispatch(const InputEvent& ev) {
    if (ev.type == InputEvent::Type::Back) {
        for (Instance* inst : snapshot()) run(inst, [](Instance& i) { i.onBackKey(); });
        return;
    }
    Touch t = mapThroughViews(ev.touch);
    lastTouch_ = t;
    switch (ev.type) {
        case InputEvent::Type::Press: {
            held_ = true;
            pressTick_ = tick_;
            for (Instance* inst : snapshot()) inst->over_ = false;
            // Each instance under the finger gets the press, not just the front one.
            for (Instance* inst : frontToBack(t.x, t.y)) {
                inst->over_ = true;
                run(inst, [&t](Instance& i) { i.onPress(t); });
            }
            break;
        }
        case InputEvent::Type::Move: {
            if (!held_) break;
            for (Instance* inst : snapshot()) {
                bool over = inst->contains(t.x, t.y);
                if (inst->over_ && !over) {
                    inst->over_ = false;
                    run(inst, [&t](Instance& i) { i.onLeave(t); });
                } else if (over) {
                    // Sliding onto an instance only marks it, so onLeave can later reach one that
                    // was never pressed.
                    inst->over_ = true;
                }
            }
            break;
        }
        case InputEvent::Type::Release: {
            held_ = false;
            for (Instance* inst : frontToBack(t.x, t.y)) {
                run(inst, [&t](Instance& i) { i.onRelease(t); });
            }
            // Taken anew after the onRelease handlers, so instances they created are included and
            // those they removed are not.
            for (Instance* inst : snapshot()) {
                inst->over_ = false;
                run(inst, [&t](Instance& i) { i.onReleaseAnywhere(t); });
            }
            break;
        }
        case InputEvent::Type::Back:
            break;
    }
}

bool Engine::overlayCovered() const {
    for (const auto& inst : instances_) {
        if (inst->coversOverlay && inst->visible && !inst->removed()) return true;
    }
    return false;
}

void Engine::draw(Renderer& r) {
    std::vector<Instance*> order = snapshot();
    std::stable_sort(order.begin(), order.end(), [](const Instance* a, const Instance* b) {
        if (a->depth != b->depth) return a->depth > b->depth;
        return a->id_ < b->id_;
    });
    r.beginFrame();
    bool overlayDrawn = false;
    for (Instance* inst : order) {
        if (!inst->visible) continue;
        // The overlay goes in just below the rearmost visible instance that covers it. With none,
        // it is painted last, over the views and the dialog.
        if (inst->coversOverlay && overlay_ && !overlayDrawn) {
            overlay_->draw(r);
            overlayDrawn = true;
        }
        inst->onDraw(r);
    }
    for (const View& v : views_) {
        if (!v.visible) continue;
        drawingView_ = &v.transform;
        r.setView(drawingView_);
        for (Instance* inst : order) {
            if (inst->visible) inst->onDraw(r);
        }
        r.setView(nullptr);
        drawingView_ = nullptr;
    }
    if (dialog_) dialog_->draw(r, yesLabel_, noLabel_, okLabel_);
    if (overlay_ && !overlayDrawn) overlay_->draw(r);
    r.endFrame();
}

void Engine::openDialog(std::unique_ptr<Dialog> d) {
    if (platform_.trace) platform_.trace->line("dialog " + d->text());
    if (dialog_) {
        dialogQueue_.push_back(std::move(d));
    } else {
        dialog_ = std::move(d);
    }
}

void Engine::question(const std::string& text, std::function<void(bool)> onAnswer) {
    openDialog(std::make_unique<Dialog>(Dialog::Kind::Question, text, std::move(onAnswer)));
}

void Engine::message(const std::string& text, std::function<void()> onClose) {
    auto cb = [onClose = std::move(onClose)](bool) {
        if (onClose) onClose();
    };
    openDialog(std::make_unique<Dialog>(Dialog::Kind::Message, text, cb));
}

// The next queued dialog opens before the callback runs, so a question asked from the callback
// waits behind those already queued, or opens at once if there were none. The local pointer keeps
// the answered dialog alive during its callback.
void Engine::answerDialog(bool yes) {
    if (!dialog_) return;
    std::unique_ptr<Dialog> d = std::move(dialog_);
    if (!dialogQueue_.empty()) {
        dialog_ = std::move(dialogQueue_.front());
        dialogQueue_.erase(dialogQueue_.begin());
    }
    ++running_;
    d->answer(yes);
    --running_;
    if (running_ == 0) applyRequests();
}

void Engine::dialogInput(const InputEvent& ev) {
    // The back key answers an open question "no" and closes a message.
    if (ev.type == InputEvent::Type::Back && dialog_) {
        answerDialog(false);
        return;
    }
    if (ev.type == InputEvent::Type::Release && dialog_) {
        // Uses the unmapped position, as the dialog is drawn outside the views. A result of -1
        // leaves it open.
        int hit = dialog_->hit(ev.touch.x, ev.touch.y);
        if (hit >= 0) answerDialog(hit == 1);
    }
}

void Engine::setDialogLabels(std::string yes, std::string no, std::string ok) {
    yesLabel_ = std::move(yes);
    noLabel_ = std::move(no);
    okLabel_ = std::move(ok);
}

}  // namespace dt
