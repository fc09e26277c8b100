/*
 * Toggles two magnified views, one per copy of the photograph, together with their pan controller
 * and bars. The member zoom drives the views' visibility, while the shared g.zoom decides whether
 * a release switches on or off. tf records a switch-on by the button, and the back key needs it to
 * schedule the switch-off on timer 0. resetForPanel and levelEnded clear the state from outside
 * and cancel that timer.
 */
#include "play/oLupa.h"

#include "core/SaveFile.h"
#include "play/PlayDepth.h"
#include "play/oHand2.h"
#include "play/oView.h"

namespace dt {

namespace {

constexpr const char* kBar = "oBarra";
// The bars frame the two views: above the upper one, between them and below the lower one.
constexpr double kBarY[] = {0, 304, 608};

}  // namespace

oLupa::oLupa() : GameObject(kName) { depth = kDepthDisplay; }

oLupa* oLupa::of(Engine& e) { return e.first<oLupa>(); }

bool oLupa::inToolBox(double cx, double cy, double px, double py) {
    // The bounds are strict: a touch 30 px from the centre is inside, one at exactly 31 px is not.
    return cx - kToolBox < px && px < cx + kToolBox && cy - kToolBox < py && py < cy + kToolBox;
}

void oLupa::onCreate() {
    setSprite("spr_tool_lupa");
    frame = 0;
    playable = 1;
    go = zoom = tf = 0;
    Globals& g = G();
    g.zoom = 0;
    // The desktop has no double-tap gesture to switch off: two quick taps already arrive as two
    // presses and releases.
    g.offsetX = 0;
    g.offsetY = 8;
    g.w = 480;
    g.h = 296;
    // The port is 480 by 296 and the region 240 by 148, so each pixel of the region is shown at
    // twice its size.
    const double regionW = g.w / double(kMagnification), regionH = g.h / double(kMagnification);
    // 8 + 296 + 8 = 312.
    const double lowerY = lowerTop(g);
    View& upper = engine().view(0);
    upper.transform.port = {double(g.offsetX), double(g.offsetY), double(g.w), double(g.h)};
    upper.transform.region = {double(g.offsetX), double(g.offsetY), regionW, regionH};
    View& lower = engine().view(1);
    lower.transform.port = {double(g.offsetX), lowerY, double(g.w), double(g.h)};
    lower.transform.region = {double(g.offsetX), lowerY, regionW, regionH};
    showViews(false);
}

void oLupa::showViews(bool on) {
    engine().view(0).visible = on;
    engine().view(1).visible = on;
}

// Runs each step, so hiding the views lasts only if zoom is cleared too.
void oLupa::onStep() { showViews(zoom != 0); }

// Either permission is enough: playable keeps the button usable while play has a value other than
// 1.
bool oLupa::allowed() const { return G().play == 1 || playable == 1; }

void oLupa::onPress(const Touch& t) {
    if (go != 0 || !inToolBox(x, y, t.x, t.y) || !allowed()) return;
    go = 1;
    xscale = yscale = 0.9;
}

void oLupa::onLeave(const Touch&) {
    if (yscale == 0.9) xscale = yscale = 1;
    if (G().play == 1 && go == 1) go = 0;
}

void oLupa::onRelease(const Touch& t) {
    if (go != 1 || !inToolBox(x, y, t.x, t.y) || !allowed()) return;
    Globals& g = G();
    playEffect("sound_button");
    go = 0;
    // Set ahead of the branch; the switch-off path below takes it back.
    tf = 1;
    xscale = yscale = 1;
    zoom = zoom == 0 ? 1 : 0;
    if (g.zoom == 0) {
        switchOn();
    } else {
        tf = 0;
        g.play = 1;
        g.zoom = 0;
        g.back = 0;
        takeDown();
    }
    showViews(zoom != 0);
}

void oLupa::switchOn() {
    Globals& g = G();
    g.zoom = 1;
    g.back = 30;
    engine().create(oView::kName, 0, 0);
    for (double barY : kBarY) engine().create(kBar, 0, barY);
    if (g.firstzoom == 1) {
        engine().create(oHand2::kName, 132, 350);
        // Cleared and saved at once, so the hand is not created again at later switch-ons.
        g.firstzoom = 0;
        SaveFile::writeNumbers(game().store, {{"firstzoom", 0}});
    }
    frame = 1;
}

void oLupa::takeDown() {
    frame = 0;
    for (Instance* inst : engine().instances(oView::kName)) engine().remove(inst);
    for (Instance* inst : engine().instances(kBar)) engine().remove(inst);
}

void oLupa::onBackKey() {
    if (tf == 1 && G().play == 1) setTimer(0, 1);
}

void oLupa::onTimer(int n) {
    if (n != 0) return;
    Globals& g = G();
    tf = 0;
    // The back key sets this timer only while tf is 1, when the views are on, so the toggle
    // switches them off. play is left alone because it was already 1 then.
    zoom = zoom == 0 ? 1 : 0;
    if (g.zoom == 1) {
        g.zoom = 0;
        g.back = 0;
        go = 0;
        takeDown();
    }
    showViews(zoom != 0);
}

void oLupa::resetForPanel() {
    tf = go = zoom = 0;
    // The panel sets play to 5 after this call, so with playable at 0 allowed() refuses presses
    // and releases.
    playable = 0;
    setTimer(0, 0);  // a back key just before must not switch the views on behind the panel
    G().zoom = 0;
    takeDown();
    showViews(false);
}

void oLupa::levelEnded() {
    // Must go with the hiding below, or the next onStep would show the views again.
    zoom = 0;
    playable = 0;
    setTimer(0, 0);  // a back key just before must not switch the views on over the result
    for (Instance* inst : engine().instances(oView::kName)) engine().remove(inst);
    showViews(false);
}

}  // namespace dt
