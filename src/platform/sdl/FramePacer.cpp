// Fixed-step timing.
#include "platform/sdl/FramePacer.h"

namespace dt {

FramePacer::FramePacer(int64_t nowNs, int maxCatchUp) : next_(nowNs), maxCatchUp_(maxCatchUp) {}

int FramePacer::due(int64_t nowNs) {
    if (nowNs < next_) return 0;
    int64_t behind = (nowNs - next_) / kStepNs + 1;
    if (behind > maxCatchUp_) {
        // Too far behind (a stall, a dragged window): run a few steps and forget the rest.
        next_ = nowNs + kStepNs;
        return maxCatchUp_;
    }
    next_ += behind * kStepNs;
    return static_cast<int>(behind);
}

int64_t FramePacer::untilNext(int64_t nowNs) const { return nowNs >= next_ ? 0 : next_ - nowNs; }

}  // namespace dt
