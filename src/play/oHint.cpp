/*
 * Spends one of the level's hints per tap: a press arms the button, and a release inside the box
 * while armed runs giveHint. That picks a random difference still to find and marks it in both
 * copies. The used count lives in the level's kRowHints cell, which is saved; help is the
 * remainder, worked out from it at each screen start.
 */
#include "play/oHint.h"

#include <string>

#include "core/SaveFile.h"
#include "core/ShadowText.h"
#include "platform/Renderer.h"
#include "platform/ShuffleList.h"
#include "play/PlayDepth.h"
#include "play/oHand.h"
#include "play/oHint2.h"
#include "play/oLupa.h"
#include "play/oTrue.h"

namespace dt {

namespace {

constexpr double kArmedScale = 0.9;
// The button's looks: lit while hints are left, grey once they are spent.
constexpr int kLit = 0;
constexpr int kSpent = 1;

}  // namespace

oHint::oHint() : GameObject(kName) { depth = kDepthDisplay; }

void oHint::onCreate() {
    setSprite("spr_tool_hint");
    frame = 0;
    Globals& g = G();
    // The list sits in the globals and holds instance pointers, so entries from an earlier screen
    // must not survive into this one.
    g.l.clear();
    go = 0;
    // A level with 2 hints already used starts with 3 - 2 = 1.
    g.help = kHintsPerLevel - g.cell(g.level, kRowHints);
}

void oHint::onPress(const Touch& t) {
    if (!oLupa::inToolBox(x, y, t.x, t.y) || G().play != 1) return;
    go = 1;
    xscale = yscale = kArmedScale;
}

void oHint::onLeave(const Touch&) {
    xscale = yscale = 1;
    go = 0;
}

void oHint::onRelease(const Touch& t) {
    if (!oLupa::inToolBox(x, y, t.x, t.y) || go != 1 || G().play != 1) return;
    xscale = yscale = 1;
    go = 0;
    playEffect("sound_button");
    if (G().help > 0) giveHint();
}

void oHint::giveHint() {
    Game& game = this->game();
    Globals& g = game.g;
    platform().analytics->event("Hint", std::to_string(g.level));
    // help and the grid cell must move together, because the next onCreate derives help from the
    // cell.
    g.help -= 1;
    g.hint += 1;
    g.setCell(g.level, kRowHints, g.cell(g.level, kRowHints) + 1);

    // The lower marks still on the screen are the differences not found yet.
    ShuffleList<Instance*> candidates;
    for (const MarkKind& k : oTrue::kKinds) {
        if (k.upper) continue;
        // A found mark has been changed to kind o0, so looking it up by its own name returns null.
        if (Instance* mark = engine().first(k.name)) candidates.add(mark);
    }
    candidates.shuffle(game.random);
    g.l.clear();
    for (int i = 0; i < candidates.size(); ++i) g.l.push_back(candidates.at(i));

    if (!g.l.empty()) {
        const double mx = g.l.front()->x, my = g.l.front()->y;
        engine().create(oHint2::kName, mx, my);
        engine().create(oHint2::kName, mx, my - kLowerCopyOffset);
        if (g.firsthint == 1) {
            auto* hand = static_cast<oHand*>(
                engine().create(oHand::kName, mx - kHandOffset, my - kHandOffset));
            if (hand) hand->keepWithin(kLowerCopy);
            g.firsthint = 0;
            SaveFile::writeNumbers(game.store, {{"firsthint", 0}});
        }
    }
    SaveFile::writeNumberAndGrid(game.store, g, "hint", g.hint);
}

void oHint::onDraw(Renderer& r) {
    // Chosen at each draw, so spending the last hint turns the button grey without giveHint
    // touching the look.
    frame = G().help > 0 ? kLit : kSpent;
    Instance::onDraw(r);
    TextStyle style = centredText();
    style.scale = go == 1 ? kArmedScale : 1;
    drawShadowText(r, "font1", std::to_string(G().help), x + 3, y + 2, 2, 2, style);
}

}  // namespace dt
