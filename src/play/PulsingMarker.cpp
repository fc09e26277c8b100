#include "play/PulsingMarker.h"

#include "play/PlayDepth.h"

namespace dt {

namespace {

// Steps of 0.02 drift from exact tenths; the bounds are met within this much.
constexpr double kSlack = 1e-9;

}  // namespace

PulsingMarker::PulsingMarker(std::string kind) : GameObject(std::move(kind)) {
    depth = kDepthHintMarker;
}

void PulsingMarker::onCreate() {
    setSprite("spr_hint_marker");
    tete = 1;
}

void PulsingMarker::onStep() {
    if (tete == 1) {
        xscale = yscale = xscale - kStep;
        if (xscale <= kSmallest + kSlack) tete = 2;
    } else {
        xscale = yscale = xscale + kStep;
        if (xscale >= 1 - kSlack) tete = 1;
    }
}

oTutoHint::oTutoHint() : PulsingMarker(kName) { depth = kDepthTutorialPointer; }

}  // namespace dt
