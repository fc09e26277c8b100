/*
 * Counts minutes in `review` and asks the player to rate the game. tick runs while `review` is at
 * least 1 and rearms its own timer; ask puts two questions in a row. Each way of answering ends in
 * settle, which saves 0 to stop the counting or 1 to let it go on, then arms the result panel.
 */
#include "promo/RatingPrompt.h"

#include <array>
#include <string>

#include "core/Game.h"
#include "core/SaveFile.h"
#include "core/oControl.h"

namespace dt {

namespace {

// The two questions in each language; the second one names the store between its two parts.
struct RatingTexts {
    const char* like;
    const char* rateBefore;
    const char* rateAfter;
};

// Indexed by `idioma`, so the order of the rows is fixed.
const std::array<RatingTexts, 9> kTexts = {{
    {"Did you like this game?", "Can you help us? #Rate this game on ", ". #★★★★★"},
    {"Te ha gustado este juego?", "¿Puedes ayudarnos? #Valora este juego en ", ". #★★★★★"},
    {"Você gostou deste jogo?", "Você pode nos ajudar? Classifique este jogo no ", ". ★★★★★"},
    {"Hat Dir das Spiel?", "Kannst du uns helfen? Bewerte dieses Spiel bei ", ". ★★★★★"},
    {"Вам понравился в эту игру?", "Вы можете нам помочь? Оцените эту игру в ", ". ★★★★★"},
    {"你喜欢这个游戏？", "你能帮我们吗 在", "上评价这款游戏。#★★★★★"},
    {"Avez-vous aimé ce jeu?", "Pouvez-vous nous aider? #Notez ce jeu sur ", ". #★★★★★"},
    {"Ti è piaciuto questo gioco?", "Puoi aiutarci? #Vota questo gioco su ", ". #★★★★★"},
    {"あなたはこのゲームが好きでしたか？", "手伝ってくれる？# このゲームを", "で評価する。 #★★★★★"},
}};

constexpr int kPanelAfterAnswer = 10;

// An index outside the table, such as -1 or 9, falls back to row 0.
const RatingTexts& textsFor(int idioma) {
    return kTexts[idioma >= 0 && idioma < static_cast<int>(kTexts.size()) ? idioma : 0];
}

// Saves the answer's `review` and brings up the result panel shortly after.
void settle(Game& game, int review) {
    game.g.review = review;
    SaveFile::writeNumbers(game.store, {{"review", review}});
    game.control->setTimer(oControl::kResultPanel, kPanelAfterAnswer);
}

}  // namespace

void RatingPrompt::tick(Game& game) {
    Globals& g = game.g;
    // Returning without rearming the timer ends the counting.
    if (g.review < 1) return;
    g.review += 1;
    SaveFile::writeNumbers(game.store, {{"review", g.review}});
    game.control->setTimer(oControl::kRatingTick, secondsToFrames(60));
}

void RatingPrompt::ask(Game& game) {
    const bool ios = game.platform.device->osType() == OsType::Ios;
    const std::string store = ios ? "App Store" : "Google Play";
    const std::string link = ios ? game.control->irul : game.control->gurl;
    const RatingTexts& texts = textsFor(game.g.idioma);
    const std::string second = texts.rateBefore + store + texts.rateAfter;
    // The callbacks copy the strings because ask's locals may be gone by the time the player
    // answers.
    game.engine.question(texts.like, [&game, second, link](bool likes) {
        if (!likes) {
            settle(game, 0);
            return;
        }
        game.engine.question(second, [&game, link](bool rates) {
            if (rates) {
                game.openLink(link);
                settle(game, 0);
            } else {
                // Declining the rating restarts the count at 1, while disliking the game ends it
                // with 0.
                settle(game, 1);
            }
        });
    });
}

}  // namespace dt
