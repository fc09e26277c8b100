#pragma once
#include <optional>

#include "core/GameObject.h"
#include "play/FoundRing.h"
#include "play/PlayDepth.h"

namespace dt {

// A found difference: the ring a mark turns into, in both copies. Counted for the win and by
// the progress display. The ring is sized to the difference it circles.
class o0 : public GameObject {
public:
    static constexpr const char* kName = "o0";
    o0() : GameObject(kName) {
        depth = kDepthMark;
        setSprite("spr_found");
    }
    // Draws the ring of the difference at this place, the first time working out its size.
    void onDraw(Renderer& r) override;

    // The ring of the difference whose mark stands at (x, y) on the running level.
    static FoundRing ringAt(const Game& game, double x, double y);

private:
    std::optional<FoundRing> ring_;
};

}  // namespace dt
