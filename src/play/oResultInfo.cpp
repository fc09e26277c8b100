/*
 * Copies the outcome of the level into its own fields once, at creation, and draws from those
 * copies on every frame. Later changes to the score or the level therefore do not alter the panel;
 * the language alone is read afresh at each draw.
 */
#include "play/oResultInfo.h"

#include "play/DisplayText.h"
#include "play/PlayDepth.h"
#include "play/PlayWords.h"
#include "play/oLevelInfo.h"

namespace dt {

namespace {

constexpr double kLineWidth = 264;  // inside the panel's 276 px
constexpr Color kGold{255, 214, 74, 255};

}  // namespace

oResultInfo::oResultInfo() : GameObject(kName) { depth = kDepthPanelButton; }

void oResultInfo::onCreate() {
    const Globals& g = G();
    won_ = g.win == 1;
    if (const oLevelInfo* start = engine().first<oLevelInfo>()) {
        level_ = start->level();
        firstPlay_ = start->firstPlay();
        // A score of 500 when the level began and 1140 now gives 640 earned.
        earned_ = g.score - start->scoreAtStart();
    } else {
        level_ = won_ ? g.level - 1 : g.level;  // the panel has already advanced a won level
    }
}

void oResultInfo::onDraw(Renderer& r) {
    const int idioma = G().idioma;
    drawDisplayText(r, PlayWords::level(idioma, level_), x, y + kLevelDy, kLineWidth,
                    "fontDialog");
    drawDisplayText(r, won_ ? PlayWords::wonTitle(idioma) : PlayWords::lostTitle(idioma), x, y,
                    kLineWidth, "font1", won_ ? kGold : kWhite);
    // Without a level display to read from, firstPlay_ keeps its false and the points line is left
    // out.
    if (firstPlay_) {
        drawDisplayText(r, PlayWords::points(idioma, earned_), x, y + kPointsDy, kLineWidth,
                        "fontDialog", kGold);
    }
}

}  // namespace dt
