/*
 * Runs on two timers: timer 1 blocks play and the magnifier one frame after creation, and timer 0
 * gives both back and removes the banner.
 */
#include "play/oShowLevel.h"

#include "core/ShadowText.h"
#include "platform/Renderer.h"
#include "play/DisplayText.h"
#include "play/PlayDepth.h"
#include "play/PlayWords.h"
#include "play/oLupa.h"

namespace dt {

oShowLevel::oShowLevel() : GameObject(kName) { depth = kDepthBanner; }

void oShowLevel::onCreate() {
    setSprite("spr_banner_level");
    setTimer(1, 1);
    setTimer(0, secondsToFrames(2));
}

void oShowLevel::onTimer(int n) {
    // The magnifier may be absent, hence the null checks below.
    oLupa* lupa = oLupa::of(engine());
    if (n == 1) {
        G().play = 0;
        if (lupa) lupa->playable = 0;
    } else if (n == 0) {
        G().play = 1;
        if (lupa) lupa->playable = 1;
        removeSelf();
    }
}

// Shortens the wait instead of removing the banner here, so that play and the magnifier are still
// handed back by the timer 0 branch.
void oShowLevel::onReleaseAnywhere(const Touch&) { setTimer(0, 1); }

void oShowLevel::onDraw(Renderer& r) {
    Instance::onDraw(r);
    // The word on the ribbon, the number in the medallion under it: "Level 12".
    drawDisplayText(r, PlayWords::levelWord(G().idioma), x + 100, y + 39, 170, "fontDialog");
    drawShadowText(r, "font4", std::to_string(G().level), x + 101, y + 124, 2, 2, centredText());
}

}  // namespace dt
