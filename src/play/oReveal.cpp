/*
 * Places one ring on each mark instance that still exists; found marks have changed to another
 * kind, so the lookup by mark name passes them over.
 */
#include "play/oReveal.h"

#include "platform/Renderer.h"
#include "play/PlayDepth.h"
#include "play/o0.h"
#include "play/oTrue.h"

namespace dt {

oReveal::oReveal() : GameObject(kName) {
    depth = kDepthReveal;
    setSprite("spr_reveal");
}

void oReveal::onDraw(Renderer& r) {
    // Worked out at the first draw and then kept, so moving the object afterwards does not move
    // its ring.
    if (!ring_) ring_ = o0::ringAt(game(), x, y);
    r.drawSprite(sprite(), ring_->frame, ring_->x, ring_->y, xscale, yscale, angle, blend, alpha);
}

void oReveal::showUnfound(Engine& engine) {
    for (const MarkKind& k : oTrue::kKinds) {
        for (Instance* mark : engine.instances(k.name)) engine.create(kName, mark->x, mark->y);
    }
}

void oReveal::hideAll(Engine& engine) {
    for (Instance* reveal : engine.instances(kName)) engine.remove(reveal);
}

}  // namespace dt
