/*
 * Runs the featured game's screen from request to link. onCreate puts up an oLoading and asks for
 * the document; onStep organises the loaded list and swaps the indicator for an oGplay button once
 * featured() has an entry. The button arms kOpenLink here, which opens the link and then arms
 * kLeave.
 */
#include "promo/oDayGame.h"

#include <algorithm>

#include "core/ShadowText.h"
#include "promo/oGplay.h"
#include "promo/oLoading.h"

namespace dt {

void oDayGame::onCreate() {
    G().back = 0;
    engine().create<oLoading>(kScreenWidth / 2.0, kScreenHeight / 2.0);
    requestDocument(G().daygame == 2 ? "daygame2.html" : "daygame.html");
}

const FeedEntry* oDayGame::featured() const {
    // With several games in the document the first one is both drawn and opened.
    return list.organized && list.shown() > 0 ? &list.entry(0) : nullptr;
}

void oDayGame::onStep() {
    // Tested before `loaded`, so the screen is left whatever state the list is in.
    if (list.doRemove) {
        engine().gotoScreen("rStart");
        return;
    }
    if (!list.loaded) return;
    list.organise();
    if (!featured()) return;
    // The indicator's presence marks that the swap is still to do, so the button is made only
    // once. Removing it also ends its time-out.
    if (Instance* loading = engine().first(oLoading::kName)) {
        engine().remove(loading);
        engine().create<oGplay>(240, 530);
    }
}

void oDayGame::onDraw(Renderer& r) {
    const FeedEntry* e = featured();
    if (!e) return;
    r.drawSprite("spr_bg_pub", 0, 0, 0, 1, 1, 0, kWhite, 1);
    r.drawSprite("spr_pub_exit", 0, kExitCorner / 2, kExitCorner / 2, 1, 1, 0, kWhite, 1);
    if (!e->gameImage.empty()) {
        // Enlarged, unless that would run past the screen's sides or into the button.
        double scale = std::min({kPictureScale, (kScreenWidth - 40.0) / e->imageWidth,
                                 (kPictureBottom - kPictureTop) / e->imageHeight});
        // A 256 x 256 picture gets scale 1.2, is 307.2 wide and starts at 86.4.
        double left = (kScreenWidth - scale * e->imageWidth) / 2;
        r.drawSprite(e->gameImage, 0, left, kPictureTop, scale, scale, 0, kWhite, 1);
    }
    TextStyle style;
    style.halign = HAlign::Center;
    drawShadowText(r, "fontPromo", displayText(e->gameName, 40), 241, 81, 2, 2, style);
}

void oDayGame::onReleaseAnywhere(const Touch& t) {
    if (!featured()) return;
    if (t.y < kExitCorner && t.x < kExitCorner) {
        engine().gotoScreen("rStart");
    } else if (t.y > kExitCorner && t.y < kPictureBottom) {
        if (Instance* button = engine().first(oGplay::kName)) button->setTimer(oGplay::kPulse, 1);
    }
}

void oDayGame::onTimer(int n) {
    if (n == kOpenLink) {
        if (const FeedEntry* e = featured()) game().openLink(e->gameURL);
        setTimer(kLeave, 1);
    } else if (n == kLeave) {
        engine().gotoScreen("rStart");
    }
}

}  // namespace dt
