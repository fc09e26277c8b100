/*
 * Copies level, score and status at creation, so later changes to the globals leave them as they
 * were; the language alone is read at each draw.
 */
#include "play/oLevelInfo.h"

#include "play/DisplayText.h"
#include "play/PlayDepth.h"
#include "play/PlayWords.h"

namespace dt {

oLevelInfo::oLevelInfo() : GameObject(kName) { depth = kDepthDisplay; }

void oLevelInfo::onCreate() {
    setSprite("spr_info");
    frame = 2;
    const Globals& g = G();
    level_ = g.level;
    scoreAtStart_ = g.score;
    firstPlay_ = g.status(g.level) == 1;
}

void oLevelInfo::onDraw(Renderer& r) {
    Instance::onDraw(r);
    drawDisplayText(r, PlayWords::level(G().idioma, level_), x, y, kDisplayTextWidth);
}

}  // namespace dt
