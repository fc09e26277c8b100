#pragma once
#include "core/GameObject.h"
#include "play/PlayDepth.h"

namespace dt {

// A found difference: the ring a mark turns into, in both copies. Counted for the win and by
// the progress display.
class o0 : public GameObject {
public:
    static constexpr const char* kName = "o0";
    o0() : GameObject(kName) {
        depth = kDepthMark;
        setSprite("spr_found");
    }
};

}  // namespace dt
