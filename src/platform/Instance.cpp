/*
 * Timers are held as absolute engine ticks, so nothing is counted down here, and the picture info
 * cached by setSprite() gives bounds() its size. Without an engine, timers stay off and
 * removeSelf() does nothing.
 */
#include "platform/Instance.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace dt {

void Instance::onDraw(Renderer& r) {
    if (!sprite_.empty()) r.drawSprite(sprite_, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void Instance::setTimer(int n, int frames) {
    if (n < 0 || n >= kTimers) return;
    // Armed with 5 at tick 100, this stores 105; 0 marks the timer as off.
    fireAt_[n] = frames > 0 && engine_ ? engine_->tick() + frames : 0;
}

int Instance::timerLeft(int n) const {
    if (n < 0 || n >= kTimers || fireAt_[n] == 0 || !engine_) return 0;
    return static_cast<int>(fireAt_[n] - engine_->tick());
}

const SpriteInfo* Instance::spriteInfo() const { return spriteInfo_; }

void Instance::setSprite(const std::string& name) {
    sprite_ = name;
    spriteInfo_ = nullptr;
    if (engine_ && engine_->platform().assets) spriteInfo_ = engine_->platform().assets->sprite(name);
}

// The angle is ignored, so a rotated picture keeps its upright rectangle.
RectF Instance::bounds() const {
    if (!spriteInfo_) return RectF{x, y, 0, 0};
    double left = x - spriteInfo_->originX * xscale;
    double top = y - spriteInfo_->originY * yscale;
    double w = spriteInfo_->width * xscale;
    double h = spriteInfo_->height * yscale;
    // A negative scale is turned back to a positive size: x 100, origin 10, width 40, xscale -1
    // gives left 110, w -40, then left 70, w 40.
    if (w < 0) { left += w; w = -w; }
    if (h < 0) { top += h; h = -h; }
    return RectF{left, top, w, h};
}

bool Instance::contains(double px, double py) const { return bounds().contains(px, py); }

void Instance::removeSelf() {
    if (engine_) engine_->remove(this);
}

}  // namespace dt
