#include "play/oScore1.h"

namespace dt {

void oScore1::onCreate() {
    scor = 88;
    if (G().play > 0) G().play = 2;
}

void oScore1::onCounted() {
    // A win during the count has set play to 0, which stays.
    if (G().play > 0) G().play = 1;
}

}  // namespace dt
