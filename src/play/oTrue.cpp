/*
 * Turns a release on one mark into a find in both copies: the mark and its partner change kind,
 * the controller's find timer is set, and the progress grid is updated if the level's status is 1.
 * The table links the two marks of a difference by name.
 */
#include "play/oTrue.h"

#include "core/oControl.h"
#include "play/PlayDepth.h"
#include "play/o0.h"

namespace dt {

const std::array<MarkKind, 10> oTrue::kKinds = {{
    {"oTrue1", 1, true, "oTrue11"},
    {"oTrue11", 1, false, "oTrue1"},
    {"oTrue2", 2, true, "oTrue22"},
    {"oTrue22", 2, false, "oTrue2"},
    {"oTrue3", 3, true, "oTrue33"},
    {"oTrue33", 3, false, "oTrue3"},
    {"oTrue4", 4, true, "oTrue44"},
    {"oTrue44", 4, false, "oTrue4"},
    {"oTrue5", 5, true, "oTrue55"},
    {"oTrue55", 5, false, "oTrue5"},
}};

const MarkKind* oTrue::kindNamed(const std::string& name) {
    for (const MarkKind& k : kKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

// Keeps a reference, not a copy, so the row passed in must outlive the mark, as the rows of kKinds
// do.
oTrue::oTrue(const MarkKind& k) : GameObject(k.name), kind_(k) { depth = kDepthMark; }

void oTrue::onCreate() { setSprite("spr_mark"); }

void oTrue::onRelease(const Touch&) {
    Globals& g = G();
    if (g.play != 1 && g.play != 2) return;
    // With play at 3, a release on another mark fails the check above until play is handed back.
    g.play = 3;
    const int difference = kind_.difference;
    Instance* partner = engine().first(kind_.partner);
    engine().changeKind(this, o0::kName);
    if (partner) engine().changeKind(partner, o0::kName);
    control().setTimer(oControl::kFind, 1);
    if (g.status(g.level) == 1) {
        g.setCell(g.level, foundRow(difference), 1);
        g.setCell(g.level, kRowFoundCount, g.cell(g.level, kRowFoundCount) + 1);
    }
}

}  // namespace dt
