/*
 * Turns a release on one copy of the photograph into a miss. onCreate gives the object a sprite
 * that serves only as a touch area, and onRelease lets g.play decide whether the touch counts.
 * miss() then updates lives and counters, saves them and hands over to LevelEnd::lose when the
 * last life is gone.
 */
#include "play/oFalse.h"

#include "core/SaveFile.h"
#include "core/oControl.h"
#include "platform/Assets.h"
#include "play/LevelEnd.h"
#include "play/PlayDepth.h"
#include "play/oX.h"

namespace dt {

namespace {

// Misses since the last ad at which a miss makes an ad due, on every system.
constexpr int kMissAdLimit = 20;
constexpr int kMissHaptic = 45;

const char* areaPicture(bool upper) { return upper ? "area_upper_copy" : "area_lower_copy"; }

}  // namespace

oFalse::oFalse(bool upper) : GameObject(upper ? "oFalse1" : "oFalse2"), upper_(upper) {
    depth = kDepthMissArea;
}

void oFalse::onCreate() {
    AssetCatalog* assets = platform().assets;
    const char* name = areaPicture(upper_);
    // The sprite is registered once under its name; later areas for the same copy find it in the
    // catalogue.
    if (assets && !assets->sprite(name)) {
        SpriteInfo info;
        info.name = name;
        info.width = static_cast<int>(kCopyWidth);
        info.height = static_cast<int>(kCopyHeight);
        assets->addRuntimeSprite(info);
    }
    setSprite(name);
}

void oFalse::onRelease(const Touch& t) {
    Globals& g = G();
    if (g.play == 1) {
        miss(t);
    } else if (g.play == 2 || g.play == 3) {
        g.play = 1;
    }
}

void oFalse::miss(const Touch& t) {
    Game& game = this->game();
    Globals& g = game.g;
    playEffect("sound_error");
    g.lives -= 1;
    g.cinter += 1;
    // LevelEnd::registerFind raises g.cinter too, so finds also count towards this limit.
    if (g.cinter >= kMissAdLimit) control().setTimer(oControl::kAdDue, 1);
    engine().create(oX::kName, t.x, t.y);
    engine().create(oX::kName, t.x, upper_ ? t.y + kLowerCopyOffset : t.y - kLowerCopyOffset);
    g.setCell(g.level, kRowMisses, g.cell(g.level, kRowMisses) + 1);
    if (g.vibrar == 1) platform().haptics->play(kMissHaptic);
    if (g.status(g.level) == 1) {
        g.no += 1;
        platform().analytics->event("Miss", std::to_string(g.level));
    }
    SaveFile::writeGridAnd(game.store, g, "no", g.no);
    // Comes last, so the miss is already counted and saved when the loss begins.
    if (g.lives == 0) LevelEnd::lose(game);
}

}  // namespace dt
