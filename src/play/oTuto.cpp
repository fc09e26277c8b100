/*
 * Builds the tutorial in two parts: start sets the back-key mode and creates the play button, this
 * controller and the hands, while onCreate adds the backdrop and hints and blocks play. Two timers
 * then arm each other in turn to blink the zoom pointer.
 */
#include "play/oTuto.h"

#include "play/PlayDepth.h"
#include "play/oHand.h"
#include "play/oLupa.h"
#include "play/oPlay2.h"
#include "play/PulsingMarker.h"

namespace dt {

oTuto::oTuto() : GameObject(kName) { depth = kDepthTutorialPicture; }

void oTuto::start(Engine& engine, Globals& g) {
    g.back = 2;
    engine.create(oPlay2::kName, 240, 86);
    engine.create(kName, 0, 0);
    for (double x : {62.0, 390.0}) {
        if (Instance* hand = engine.create(oHand::kName, x, 428)) hand->depth = kDepthTutorialPointer;
    }
}

void oTuto::onCreate() {
    setSprite("spr_tuto");
    // The sprite holds one picture per language, chosen by frame.
    frame = G().idioma;
    // The whole screen is dimmed, the house-ad strip along its bottom edge included.
    if (Instance* backdrop = engine().create("oFondo", 0, 0)) backdrop->coversOverlay = true;
    engine().create(oTutoHint::kName, 173, 181);
    engine().create(oTutoHint::kName, 173, 308);
    // A difference mark accepts a release only at play 1 or 2, so 99 makes it ignore taps.
    G().play = 99;
    if (oLupa* lupa = oLupa::of(engine())) lupa->playable = 0;
    for (const char* tool : {"oLupa", "oHint"}) {
        if (Instance* button = engine().first(tool)) button->depth = kDepthTutorialTool;
    }
    setTimer(1, kZoomHidden);
}

void oTuto::onTimer(int n) {
    if (n == 1) {
        if (Instance* pointer = engine().create("oTutoZoom", 253, 167)) {
            pointer->depth = kDepthTutorialPointer;
        }
        setTimer(0, kZoomShown);
    } else if (n == 0) {
        // Looks the pointers up by name, so no reference to the created one has to be kept between
        // timers.
        for (Instance* pointer : engine().instances("oTutoZoom")) engine().remove(pointer);
        setTimer(1, kZoomHidden);
    }
}

}  // namespace dt
