/*
 * Looks up the play screen's words in one table with a row for each language and builds the level
 * and points texts from them. Every method goes through words(), which turns an index outside the
 * table into row 0, so callers may pass any `idioma`. The row order must therefore match the
 * language numbers, and points() also relies on Russian being row 4.
 */
#include "play/PlayWords.h"

#include "core/Language.h"

namespace dt {

namespace {

int clampLanguage(int idioma) { return idioma >= 0 && idioma < kLanguageCount ? idioma : 0; }

struct Words {
    const char* levelWord;
    const char* levelBefore;  // the level number stands between these two
    const char* levelAfter;
    const char* won;
    const char* lost;
    const char* pointsOne;   // 1 point (Russian also 21, 31, ...)
    const char* pointsFew;   // Russian 2 to 4, 22 to 24, ...
    const char* pointsMany;  // every other number
};

// en es pt de ru zh fr it ja, the order of `idioma`.
const Words kWords[kLanguageCount] = {
    {"Level", "Level ", "", "Level complete!", "Out of lives", "point", "points", "points"},
    {"Nivel", "Nivel ", "", "¡Nivel superado!", "Sin vidas", "punto", "puntos", "puntos"},
    {"Nível", "Nível ", "", "Nível concluído!", "Sem vidas", "ponto", "pontos", "pontos"},
    {"Level", "Level ", "", "Level geschafft!", "Keine Leben mehr", "Punkt", "Punkte", "Punkte"},
    {"Уровень", "Уровень ", "", "Уровень пройден!", "Жизни кончились", "очко", "очка", "очков"},
    {"关卡", "第 ", " 关", "过关了！", "生命用完了", "分", "分", "分"},
    {"Niveau", "Niveau ", "", "Niveau réussi !", "Plus de vies", "point", "points", "points"},
    {"Livello", "Livello ", "", "Livello superato!", "Vite esaurite", "punto", "punti", "punti"},
    {"レベル", "レベル ", "", "レベルクリア！", "ライフ切れ", "ポイント", "ポイント", "ポイント"},
};

const Words& words(int idioma) { return kWords[clampLanguage(idioma)]; }

}  // namespace

std::string PlayWords::levelWord(int idioma) { return words(idioma).levelWord; }

std::string PlayWords::level(int idioma, int level) {
    const Words& w = words(idioma);
    // The number stands between two parts because Chinese puts a word on both sides: level 12
    // gives "第 12 关".
    return w.levelBefore + std::to_string(level) + w.levelAfter;
}

std::string PlayWords::wonTitle(int idioma) { return words(idioma).won; }

std::string PlayWords::lostTitle(int idioma) { return words(idioma).lost; }

std::string PlayWords::points(int idioma, int points) {
    const Words& w = words(idioma);
    // The noun is chosen by the size of the number, since the remainder of a negative number would
    // be negative and match no case.
    const int n = points < 0 ? -points : points;
    const char* noun = w.pointsMany;
    if (clampLanguage(idioma) == 4) {  // Russian: 1 очко, 2 очка, 5 очков, 11 очков, 21 очко
        // The last digit decides, except for 11 to 14: 22 takes the few form, but 112 ends in 12
        // and keeps the many form.
        if (n % 10 == 1 && n % 100 != 11) noun = w.pointsOne;
        else if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) noun = w.pointsFew;
    } else if (n == 1) {
        noun = w.pointsOne;
    }
    // A negative number brings its own minus sign; zero reads "+0".
    return (points >= 0 ? "+" : "") + std::to_string(points) + " " + noun;
}

}  // namespace dt
