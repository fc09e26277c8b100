/*
 * Moves points from scor into g.score, so 640 points take 80 steps before the save.
 */
#include "play/PointCount.h"

#include "core/SaveFile.h"

namespace dt {

void PointCount::onStep() {
    if (scor <= 0) return;
    Globals& g = G();
    g.score += 8;
    scor -= 8;
    if (scor > 0) return;
    SaveFile::writeNumbers(game().store, {{"marcador", g.score}});
    onCounted();
    removeSelf();
}

}  // namespace dt
