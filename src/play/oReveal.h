#pragma once
#include <optional>

#include "core/GameObject.h"
#include "play/FoundRing.h"

namespace dt {

// After a loss, a difference that was not found, shown in its copy with a dashed ring of its
// own so that the player learns where it was. Only a picture: nothing counts or saves it.
class oReveal : public GameObject {
public:
    static constexpr const char* kName = "oReveal";
    oReveal();
    // Draws the dashed ring the size the found ring would have had.
    void onDraw(Renderer& r) override;

    // One reveal on every mark still unfound, in both copies.
    static void showUnfound(Engine& engine);
    // Takes every reveal away.
    static void hideAll(Engine& engine);

private:
    std::optional<FoundRing> ring_;
};

}  // namespace dt
