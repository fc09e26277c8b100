/*
 * Draws the text of the statistics and options screens straight from Globals. Both classes read
 * the language at each draw and store nothing, so a changed value shows at the next draw. An
 * idioma outside the language range falls back to 0 in both, which keeps the sprite frame and the
 * table index valid.
 */
#include "screens/cStats.h"

#include "core/Language.h"
#include "core/ShadowText.h"

namespace dt {

namespace {

constexpr double kPanelX = 240, kPanelY = 188;  // the labels' art, drawn from its top centre

}  // namespace

void cStats::onDraw(Renderer& r) {
    const Globals& g = G();
    const int lang = g.idioma >= 0 && g.idioma < kLanguageCount ? g.idioma : 0;
    r.drawSprite("spr_stats_panel", lang, kPanelX, kPanelY, 1, 1, 0, kWhite, 1);
    TextStyle column;
    column.halign = HAlign::Right;
    // A counter's place in this array sets its row, 40 apart: up is drawn at y 310 and no, at i =
    // 4, at y 470.
    const int counters[] = {g.up, g.lose, g.hint, g.ok, g.no};
    for (int i = 0; i < 5; ++i) {
        drawShadowText(r, "font1", std::to_string(counters[i]), 330, 310 + 40 * i, 2, 2, column);
    }
    TextStyle centred;
    centred.halign = HAlign::Center;
    drawShadowText(r, "font1", std::to_string(g.score), 241, 204, 2, 2, centred);
}

const char* const* oOptionLabels::words(int idioma) {
    // The row is the idioma value, so a new language goes at the same index in the other language
    // tables too. Column 3 is drawn apart from the switch labels.
    static const char* const kWords[kLanguageCount][4] = {
        {"Sound", "Music", "Vibration", "Erase progress"},
        {"Sonido", "Música", "Vibración", "Borrar progreso"},
        {"Som", "Música", "Vibração", "Apagar progresso"},
        {"Ton", "Musik", "Vibration", "Fortschritt löschen"},
        {"Звук", "Музыка", "Вибрация", "Стереть прогресс"},
        {"音效", "音乐", "振动", "清除进度"},
        {"Son", "Musique", "Vibration", "Effacer la progression"},
        {"Suoni", "Musica", "Vibrazione", "Cancella progressi"},
        {"効果音", "音楽", "バイブ", "データ消去"},
    };
    return kWords[idioma >= 0 && idioma < kLanguageCount ? idioma : 0];
}

void oOptionLabels::onDraw(Renderer& r) {
    const char* const* w = words(G().idioma);
    TextStyle left;
    left.valign = VAlign::Middle;
    // Beside the three switches (rows at y 300, 440 and 580), and under the erase button.
    for (int i = 0; i < 3; ++i) drawShadowText(r, "fontDialog", w[i], 167, 302 + 140 * i, 2, 2, left);
    drawShadowText(r, "fontDialog", w[3], 242, 822, 2, 2, centredText());
}

}  // namespace dt
