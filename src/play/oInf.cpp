#include "play/oInf.h"

#include "platform/Assets.h"
#include "play/PlayDepth.h"

namespace dt {

namespace {

constexpr double kArmedScale = 0.9;
// play while the message is pending (Globals::play).
constexpr int kPending = 3;

}  // namespace

oInf::oInf() : GameObject(kName) { depth = kDepthDisplay; }

void oInf::onCreate() {
    setSprite("spr_tool_credit");
    go = 0;
    if (const SpriteInfo* info = spriteInfo()) {
        toto1 = 0.9 * info->width / 2;
        toto2 = 0.9 * info->height / 2;
    }
}

void oInf::onPress(const Touch& t) {
    const bool inside = x - toto1 < t.x && t.x < x + toto1 && y - toto2 < t.y && t.y < y + toto2;
    if (!inside || go != 0 || G().play != 1) return;
    go = 1;
    xscale = yscale = kArmedScale;
}

void oInf::onLeave(const Touch&) {
    if (yscale == kArmedScale) xscale = yscale = 1;
    if (G().play == 1 && go == 1) go = 0;
}

void oInf::onRelease(const Touch&) {
    Globals& g = G();
    if (g.play != 1 || go != 1) return;
    g.play = kPending;
    go = 0;
    setTimer(0, kDelay);
    playEffect("sound_button");
    xscale = yscale = 1;
}

void oInf::onTimer(int n) {
    if (n != 0) return;
    // A tap on a photo during the delay hands the level back (play 1), after which a find, a
    // miss, the level's end or the options panel may have taken it over: the message then
    // stays away and nothing is handed back over them.
    if (G().play != kPending) return;
    const std::string text = message(game(), G().level);
    if (text.empty()) {
        G().play = 1;
        return;
    }
    Globals* g = &G();
    engine().message(text, [g] {
        if (g->play == kPending) g->play = 1;
    });
}

std::string oInf::message(const Game& game, int level) {
    if (level < 1 || level > kLevelCount) return "";
    std::string text = "Level: " + std::to_string(level);
    if (const Credit* c = game.credits.at(level)) {
        text += "#Web: " + c->site + " #Author: " + c->author + "#Url: " + c->url;
    }
    return text;
}

}  // namespace dt
