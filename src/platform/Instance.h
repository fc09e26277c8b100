#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/Types.h"

namespace dt {

class Engine;
class Renderer;
struct SpriteInfo;

// One object on a screen: a position, a picture, twelve frame timers and the handlers the frame
// loop calls. Game objects override only the handlers they react to.
class Instance {
public:
    static constexpr int kTimers = 12;

    explicit Instance(std::string kind) : kind_(std::move(kind)) {}
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Runs once, right after the instance is made (not when its kind is changed in place).
    virtual void onCreate() {}
    // Runs when the screen starts, after every object of its layout exists.
    virtual void onScreenStart() {}
    // Runs every frame, after the timers.
    virtual void onStep() {}
    // Runs when timer n counts down to zero.
    virtual void onTimer(int n) { (void)n; }
    // Draws the instance; the default draws its picture.
    virtual void onDraw(Renderer& r);
    // Finger pressed down over the instance's picture.
    virtual void onPress(const Touch& t) { (void)t; }
    // Finger lifted over the instance's picture (before any release-anywhere handler).
    virtual void onRelease(const Touch& t) { (void)t; }
    // A held finger moved off the instance's picture.
    virtual void onLeave(const Touch& t) { (void)t; }
    // Finger lifted anywhere on the screen.
    virtual void onReleaseAnywhere(const Touch& t) { (void)t; }
    // Every frame while a finger is held anywhere.
    virtual void onHeldAnywhere(const Touch& t) { (void)t; }
    // The device back key was released.
    virtual void onBackKey() {}
    // An HTTP or picture request of this instance has been answered.
    virtual void onHttp(const HttpResult& result) { (void)result; }
    // Runs when the instance is removed (not on a screen change, not on a change of kind).
    virtual void onRemove() {}

    // Arms timer n to fire `frames` frames from now; 0 (or less) cancels it.
    void setTimer(int n, int frames);
    // Frames left on timer n, 0 when it is not armed.
    int timerLeft(int n) const;

    // The picture's rectangle on screen, from its origin, size and scale.
    RectF bounds() const;
    bool contains(double px, double py) const;
    const SpriteInfo* spriteInfo() const;
    // Sets the picture by name; an unknown name leaves it without one.
    void setSprite(const std::string& name);
    const std::string& sprite() const { return sprite_; }

    const std::string& kind() const { return kind_; }
    Engine& engine() const { return *engine_; }
    uint64_t id() const { return id_; }
    bool removed() const { return removed_; }
    // Asks for this instance's removal once the running handler has finished.
    void removeSelf();

    double x = 0, y = 0;
    int frame = 0;
    double xscale = 1, yscale = 1, angle = 0, alpha = 1;
    Color blend = kWhite;
    int depth = 0;  // lower is drawn in front and touched first
    bool visible = true;
    bool persistent = false;  // survives screen changes (the controller)
    // Drawn over the service's overlay (the house-ad strip), which lies under it and takes no
    // input while it is on screen: a backdrop that dims the whole screen.
    bool coversOverlay = false;

private:
    friend class Engine;
    std::string kind_;
    std::string sprite_;
    const SpriteInfo* spriteInfo_ = nullptr;
    Engine* engine_ = nullptr;
    uint64_t id_ = 0;
    bool removed_ = false;
    bool over_ = false;  // the held finger is over it
    std::array<int64_t, kTimers> fireAt_{};  // tick at which each timer fires, 0 = off
};

}  // namespace dt
