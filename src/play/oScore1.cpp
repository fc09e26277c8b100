#include "play/oScore1.h"

#include "core/SaveFile.h"

namespace dt {

void oScore1::onCreate() {
    scor = 88;
    if (G().play > 0) G().play = 2;
}

void oScore1::onStep() {
    if (scor <= 0) return;
    Globals& g = G();
    g.score += 8;
    scor -= 8;
    if (scor > 0) return;
    SaveFile::writeNumbers(game().store, {{"marcador", g.score}});
    // A win during the count has set play to 0, which stays.
    if (g.play > 0) g.play = 1;
    removeSelf();
}

}  // namespace dt
