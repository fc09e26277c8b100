/*
 * Labels the thumbnails of the current level-select page and turns its pages. onCreate fixes the
 * page's level numbers once; onDraw finds each thumbnail by kind name, places the text relative to
 * it and reads the found count afresh. PageTurn changes g.pantallas and then restarts the screen,
 * since the stored numbers are worked out only in onCreate.
 */
#include "screens/oLevelsLoad.h"

#include <algorithm>

#include "core/Language.h"
#include "core/ShadowText.h"
#include "platform/Engine.h"
#include "screens/LevelPage.h"
#include "screens/oMiniLevels.h"

namespace dt {

namespace {
constexpr double kLabelX = 2, kFoundX = 148, kLabelY = 80;  // from the thumbnail's corner
constexpr double kPageX = 240, kPageY = 870;                // between the page-turn buttons
}  // namespace

oLevelsLoad::oLevelsLoad() : GameObject(kName) { depth = 10; }

void oLevelsLoad::onCreate() {
    const int page = levelPage(G());
    // Slots count from 1 and the array from 0: page 3 holds levels 17 to 24, with 17 in
    // levels_[0].
    for (int k = 1; k <= kLevelsPerPage; ++k) levels_[k - 1] = levelInSlot(page, k);
}

std::string oLevelsLoad::levelLabel(int idioma, int level) {
    static const char* const kWord[kLanguageCount] = {"Level ",  "Nivel ",  "Nível ",
                                                      "Level ",  "Уровень ", "关卡 ",
                                                      "Niveau ", "Livello ", "レベル "};
    return kWord[idioma >= 0 && idioma < kLanguageCount ? idioma : 0] + std::to_string(level);
}

std::string oLevelsLoad::foundLabel(int found) {
    // A damaged save may hold any number; the plate shows what can be true.
    return std::to_string(std::clamp(found, 0, 5)) + "/5";
}

void oLevelsLoad::onDraw(Renderer& r) {
    const Globals& g = G();
    TextStyle left;
    left.valign = VAlign::Middle;
    TextStyle right = left;
    right.halign = HAlign::Right;
    for (int k = 1; k <= kLevelsPerPage; ++k) {
        Instance* thumb = engine().first(oMiniLevels::kindName(k));
        // On page 38 only levels 297 to 300 have thumbnails; the other slots removed themselves,
        // and skipping them also keeps cell() from being asked about levels 301 to 304.
        if (!thumb) continue;
        const int n = levels_[k - 1];
        const double y = thumb->y + kLabelY;
        drawShadowText(r, kFont, levelLabel(g.idioma, n), thumb->x + kLabelX + 1, y + 1, 1, 1,
                       left);
        drawShadowText(r, kFont, foundLabel(g.cell(n, kRowFoundCount)), thumb->x + kFoundX + 1,
                       y + 1, 1, 1, right);
    }
    drawShadowText(r, "font1", std::to_string(g.pantallas) + " / " + std::to_string(kPageCount),
                   kPageX + 2, kPageY + 2, 2, 2, centredText());
}

PageTurn::PageTurn(const char* kind, int step) : Button(kind, "spr_btn_page", 0), step_(step) {}

void PageTurn::action() {
    Globals& g = G();
    // Works from a 0-based page, and adds kPageCount so that the remainder never sees a negative
    // number. Back from page 1 gives (0 - 1 + 38) % 38 + 1 = 38; forward from page 38 gives (37 +
    // 1 + 38) % 38 + 1 = 1.
    g.pantallas = (levelPage(g) - 1 + step_ + kPageCount) % kPageCount + 1;
    // A turn during a level's start cancels it (the screen is built anew); the new page must
    // answer taps again.
    g.mouse = 1;
    engine().restartScreen();
}

void registerLevelLabelKinds(Engine& e) {
    e.registerKind(oLevelsLoad::kName, [] { return std::make_unique<oLevelsLoad>(); });
    e.registerKind("oFSiguiente", [] {
        auto b = std::make_unique<PageTurn>("oFSiguiente", 1);
        // Button::onCreate assigns the frame only for labelled buttons, which this is not, so the
        // frame is chosen here.
        b->frame = 1;
        return b;
    });
    e.registerKind("oFAtras", [] {
        auto b = std::make_unique<PageTurn>("oFAtras", -1);
        b->frame = 0;
        return b;
    });
}

}  // namespace dt
