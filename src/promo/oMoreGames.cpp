/*
 * Shows the more-games list and opens the link of the play button nearest a tap. onCreate requests
 * the document; onStep organises it and creates the oView2 that holds the scroll position. Drawing
 * and touches both use that position through viewTop. The button's place is worked out in both
 * onDraw and buttonCentre, so the two must change together.
 */
#include "promo/oMoreGames.h"

#include "platform/Assets.h"
#include "platform/Renderer.h"
#include "promo/oLoading.h"
#include "promo/oView2.h"

namespace dt {
namespace {

// Descriptions use the small face: the 176 px text column holds too few letters of the
// 30 px one, whose lines would run into the play button.
constexpr const char* kDescriptionFont = "fontSmall";
constexpr double kDescriptionPoints = 18;         // its size
constexpr double kDescriptionLineFactor = 1.25;  // line spacing over the font's size
constexpr size_t kNameChars = 40;
constexpr size_t kDescriptionChars = 60;  // four lines: the row's band holds no more

}  // namespace

void oMoreGames::onCreate() {
    G().back = 0;
    engine().create<oLoading>(kScreenWidth / 2.0, kScreenHeight / 2.0);
    requestDocument("moregames.html");
}

void oMoreGames::onStep() {
    if (!list.loaded) return;
    list.organise();
    if (scrolling_) return;
    scrolling_ = true;
    // Left in place, the indicator would run out of time and send the player to the start screen.
    if (Instance* loading = engine().first(oLoading::kName)) engine().remove(loading);
    engine().create<oView2>(0, 0);
}

double oMoreGames::viewTop() const {
    const oView2* view = engine().first<oView2>();
    return view ? view->top : 0;
}

double oMoreGames::buttonWidth() const {
    const SpriteInfo* info = platform().assets ? platform().assets->sprite("spr_more_play") : nullptr;
    return info ? info->width : 150;
}

// The button's bottom edge lines up with the picture's, at 102 + 144 = 246 in row 0. With the 150
// x 60 fallback size, row 2 has its centre at (373, 568).
void oMoreGames::buttonCentre(int i, double& cx, double& cy) const {
    const SpriteInfo* info = platform().assets ? platform().assets->sprite("spr_more_play") : nullptr;
    double w = info ? info->width : 150, h = info ? info->height : 60;
    cx = kScreenWidth - kMargin - w / 2;
    cy = 246 + kPitch * i - h / 2;
}

void oMoreGames::onDraw(Renderer& r) {
    const double top = viewTop();
    ViewTransform scrolled{{0, top, kScreenWidth, kScreenHeight}, {0, 0, kScreenWidth, kScreenHeight}};
    r.setView(&scrolled);
    r.fillRect({0, kTop, kScreenWidth, kScreenHeight}, kBackground, 1);
    if (list.organized) {
        const SpriteInfo* play = platform().assets ? platform().assets->sprite("spr_more_play") : nullptr;
        const double bw = play ? play->width : 150, bh = play ? play->height : 60;
        const double ox = play ? play->originX : 75, oy = play ? play->originY : 30;
        TextStyle name;
        name.color = kNameColour;
        TextStyle description;
        description.color = kDescriptionColour;
        description.wrapWidth = kScreenWidth - 5 * kMargin - kPicture;
        description.lineSep = kDescriptionLineFactor * kDescriptionPoints;
        for (int i = 0; i < list.shown(); ++i) {
            // With the view's top at 500, row 0 (band 86) is skipped because 86 + 352 is less than
            // 500, while row 1 (band 262) is drawn.
            const double band = kFirstBand + kPitch * i;
            // Rows wholly outside the screen are not drawn; descriptions may run a little
            // past their band, so the test keeps one row of slack below.
            if (band + 2 * kPitch < top || band > top + kScreenHeight) continue;
            const FeedEntry& e = list.entry(i);
            if (i % 2 == 1) r.fillRect({0, band, kScreenWidth, kPitch}, kShading, 1);
            const double rowTop = 102 + kPitch * i;
            if (!e.gameImage.empty()) {
                r.drawSprite(e.gameImage, 0, kMargin, rowTop, kPicture / e.imageWidth,
                             kPicture / e.imageHeight, 0, kWhite, 1);
            }
            const std::string shownName = displayText(e.gameName, kNameChars);
            double nw = 0, nh = 0;
            // The name's measured height pushes the description down, so a taller name does not
            // run into it.
            r.measureText("font1", shownName, name, nw, nh);
            r.drawText("font1", shownName, kTextX, rowTop, name);
            r.drawText(kDescriptionFont, displayText(e.gameDescription, kDescriptionChars), kTextX,
                       118 + kPitch * i + nh, description);
            // Sprites are placed by their origin, so ox and oy are added to the button's top left
            // corner.
            r.drawSprite("spr_more_play", 0, kScreenWidth - kMargin - bw + ox,
                         246 + kPitch * i - bh + oy, 1, 1, 0, kButtonTint, 1);
        }
    }
    r.setView(nullptr);
}

void oMoreGames::onReleaseAnywhere(const Touch& t) {
    if (!list.organized) return;
    const oView2* view = engine().first<oView2>();
    if (view && view->dragged) return;  // the end of a drag opens nothing
    // Moves the touch from screen to list coordinates, where the button centres are given.
    const double lx = t.x, ly = t.y + viewTop();
    const double radius = buttonWidth();
    int nearest = -1;
    // Starting from the squared radius rules out buttons a full button width or more away. At list
    // position (373, 300), with the fallback size, row 0 is 84 away and row 1 is 92, so row 0
    // wins.
    double best = radius * radius;
    for (int i = 0; i < list.shown(); ++i) {
        double cx = 0, cy = 0;
        buttonCentre(i, cx, cy);
        double d = (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest >= 0) game().openLink(list.entry(nearest).gameURL);
}

}  // namespace dt
