#include "play/oPlayOptions.h"

#include <algorithm>

#include "play/PlayDepth.h"
#include "play/oLupa.h"

namespace dt {

namespace {

constexpr double kArmedScale = 0.9;
// play while the panel is open (Globals::play).
constexpr int kPanelOpen = 5;

// The panel's objects, created in this order; its rows stand 76 px apart.
struct PanelPart {
    const char* kind;
    double x, y;
};
constexpr PanelPart kPanel[] = {
    {"obj_back", 35, 35},   {"oSound", 240, 214},   {"oSonidoT", 288, 214},
    {"oMusic", 240, 290},   {"oMusicT", 288, 290},  {"oVibrate", 240, 366},
    {"oVibrateT", 288, 366}, {"oHelp", 240, 442},   {"oMenu", 240, 518},
    // The title plate is drawn centred on its position: at the top, clear of the back button.
    {"oCartel", 240, 118},  {"oFondo", 0, 0},
};

}  // namespace

oPlayOptions::oPlayOptions() : GameObject(kName) { depth = kDepthDisplay; }

oPlayOptions* oPlayOptions::of(Engine& e) { return e.first<oPlayOptions>(); }

void oPlayOptions::onCreate() {
    setSprite("spr_tool_options");
    frame = 0;
    tf = go = 0;
}

void oPlayOptions::onPress(const Touch& t) {
    const int play = G().play;
    if ((oLupa::inToolBox(x, y, t.x, t.y) && play == 1) || play == kPanelOpen) {
        go = 1;
        xscale = yscale = kArmedScale;
    }
}

void oPlayOptions::onLeave(const Touch&) {
    xscale = yscale = 1;
    go = 0;
}

void oPlayOptions::onRelease(const Touch& t) {
    if (!oLupa::inToolBox(x, y, t.x, t.y) || go != 1) return;
    if (tf == 1) {
        if (G().play == kPanelOpen) close(Close::Button);
        return;
    }
    go = 0;
    if (G().play == 1) open();
}

void oPlayOptions::open() {
    Globals& g = G();
    playEffect("sound_button");
    xscale = yscale = 1;
    if (oLupa* lupa = oLupa::of(engine())) lupa->resetForPanel();
    g.play = kPanelOpen;
    g.back = 1;
    tf = 1;
    parts_.clear();
    for (const PanelPart& part : kPanel) {
        if (Instance* made = engine().create(part.kind, part.x, part.y)) parts_.push_back(made->id());
    }
    depth = kDepthOptionsOpen;
}

void oPlayOptions::close(Close how) {
    Globals& g = G();
    if (tf != 1) return;
    // Only the panel's own: the backdrop and menu button have namesakes at a level's end.
    for (Instance* inst : engine().instances()) {
        if (std::find(parts_.begin(), parts_.end(), inst->id()) != parts_.end()) engine().remove(inst);
    }
    parts_.clear();
    g.back = 0;
    g.play = 1;
    tf = 0;
    depth = kDepthOptionsClosed;
    if (how == Close::Button) {
        playEffect("sound_button");
        xscale = yscale = 1;
    }
    if (how != Close::BackKey) {
        go = 0;
        if (oLupa* lupa = oLupa::of(engine())) lupa->playable = 1;
    }
}

}  // namespace dt
