#include "play/oScore1.h"

namespace dt {

void oScore1::onCreate() {
    scor = 88;
    if (G().play > 0) G().play = 2;
}

void oScore1::onCounted() {
    // Only a find's own states are handed back: a win during the count has set 0 and the
    // options panel may have opened since a tap on a photo set 1 (play 5); both stay.
    if (G().play == 2 || G().play == 3) G().play = 1;
}

}  // namespace dt
