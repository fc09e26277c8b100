#include "play/oPlayLoad.h"

#include "play/o0.h"
#include "play/oShowLevel.h"
#include "play/oTrans.h"
#include "play/oTrue.h"
#include "play/oTuto.h"

namespace dt {

namespace {

bool playableLevel(int level) { return level >= 1 && level <= kLevelCount; }

}  // namespace

void oPlayLoad::onScreenStart() {
    begin();
    placeMarks();
    if (playableLevel(G().level)) {
        restoreFound();
        setLives();
    }
    removeSelf();
}

void oPlayLoad::begin() {
    Globals& g = G();
    if (g.tuto == 0) {
        engine().create(oShowLevel::kName, 140, 293);
        g.back = 0;
        engine().create(oTrans::kName, 0, 0);
        Audio& audio = *platform().audio;
        if (!audio.isPlaying("sound_background")) audio.playLooping("sound_background");
        if (g.musica == 0) {
            audio.setGain("sound_background", 0);
        } else if (g.musica == 1) {
            audio.setGain("sound_background", 100);
        }
    } else if (g.tuto == 1) {
        oTuto::start(engine(), g);
    }
}

void oPlayLoad::placeMarks() {
    Game& game = this->game();
    const int level = game.g.level;
    if (playableLevel(level)) {
        for (const MarkKind& k : oTrue::kKinds) {
            const Difference& d = game.catalogue.at(level, k.difference);
            engine().create(k.name, d.x, k.upper ? d.y : d.lowerPointY());
        }
    } else if (level == kLevelCount + 1) {
        engine().gotoScreen("rMore");
    }
}

void oPlayLoad::restoreFound() {
    Globals& g = G();
    for (const MarkKind& k : oTrue::kKinds) {
        if (g.cell(g.level, oTrue::foundRow(k.difference)) == 0) continue;
        if (Instance* mark = engine().first(k.name)) engine().changeKind(mark, o0::kName);
    }
}

void oPlayLoad::setLives() {
    Globals& g = G();
    // A lost previous play leaves no lives: this level starts afresh.
    if (g.lives < 1) g.setCell(g.level, kRowMisses, 0);
    // A level lost earlier and entered again after another play still holds its three misses;
    // it too starts afresh rather than with no lives at all.
    if (g.cell(g.level, kRowMisses) >= 3) g.setCell(g.level, kRowMisses, 0);
    g.lives = 3 - g.cell(g.level, kRowMisses);
}

}  // namespace dt
