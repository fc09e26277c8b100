// Text layout, the font chains and the glyph coverage of every text the game draws.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "core/Language.h"

#include "platform/sdl/SdlText.h"
#include "platform/sdl/TextLayout.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

// Every character is 10 pixels wide.
double tenEach(const std::string& s) { return 10.0 * TextLayout::decode(s).size(); }

struct WrapCase {
    const char* text;
    double wrap;
    std::vector<std::string> lines;
};

class TextLayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrap, BreaksAsExpected) {
    EXPECT_EQ(TextLayout::lines(GetParam().text, GetParam().wrap, tenEach), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrap,
    ::testing::Values(
        WrapCase{"one two three", 0, {"one two three"}},
        WrapCase{"one two three", 70, {"one two", "three"}},
        WrapCase{"one two three", 50, {"one", "two", "three"}},
        WrapCase{"one two three", 40, {"one", "two", "thre", "e"}},
        WrapCase{"a\nb c", 0, {"a", "b c"}},
        WrapCase{"a\n\nb", 100, {"a", "", "b"}},
        // A word wider than a line breaks between characters, so that an address shows whole.
        WrapCase{"unbreakable", 30, {"unb", "rea", "kab", "le"}},
        // An address breaks after a "/", "-", "?", "&" or "=" when one fits on the line.
        WrapCase{"Url: http://a.b/cd", 60, {"Url:", "http:/", "/a.b/", "cd"}},
        WrapCase{"https://git.example.org/photos/photo", 150,
                 {"https://", "git.example.org", "/photos/photo"}},
        WrapCase{"ab-cdefghij", 60, {"ab-", "cdefgh", "ij"}},
        WrapCase{"a?b=cdefgh", 50, {"a?b=", "cdefg", "h"}},
        WrapCase{"ab  cd", 30, {"ab", "cd"}},
        WrapCase{"你喜欢这个游戏？", 30, {"你喜欢", "这个游", "戏？"}},
        WrapCase{"Rate 游戏 now", 60, {"Rate 游", "戏 now"}},
        WrapCase{"Rate 游戏 now", 45, {"Rate", "游戏", "now"}},
        WrapCase{"レベル攻略！", 40, {"レベル攻", "略！"}},
        // A closing mark stays with the character before it and an opening one with the
        // character after it: no line starts with "？", "。" or a small kana, none ends with "「".
        WrapCase{"ですか？全て", 30, {"です", "か？全", "て"}},
        WrapCase{"削除されます。", 60, {"削除されま", "す。"}},
        WrapCase{"ちょっと", 30, {"ちょっ", "と"}},
        WrapCase{"あ「い」う", 30, {"あ", "「い」", "う"}},
        WrapCase{"游戏？(好)", 40, {"游戏？", "(好)"}}));

TEST(TextLayout, DecodesUtf8AndReplacesBadBytes) {
    EXPECT_EQ(TextLayout::decode("aé★你"), (std::vector<char32_t>{'a', 0xe9, 0x2605, 0x4f60}));
    EXPECT_EQ(TextLayout::decode("a\xff" "b"), (std::vector<char32_t>{'a', 0xfffd, 'b'}));
    EXPECT_EQ(TextLayout::decode("\xe4\xbd"), (std::vector<char32_t>{0xfffd, 0xfffd}));
    std::string round;
    for (char32_t cp : TextLayout::decode("Ж★𝄞")) TextLayout::append(round, cp);
    EXPECT_EQ(round, "Ж★𝄞");
}

// Adds the dialog button words of every language to `texts`.
std::vector<std::string> withDialogLabels(std::vector<std::string> texts) {
    for (int i = 0; i < kLanguageCount; ++i) {
        const DialogLabels& w = dialogLabels(i);
        texts.insert(texts.end(), {w.yes, w.no, w.ok});
    }
    return texts;
}

// The texts the game draws: dialog questions in all nine languages, the credit message, the
// exit question, labels and counters.
const std::vector<std::string>& gameTexts() {
    static const std::vector<std::string> texts = withDialogLabels({
        "Exit Game?", "Level ", "Level: ", "#Web: ", " #Author: ", "#Url: ",
        "0123456789/5", "Google Play", "App Store", "★★★★★",
        "Did you like this game?", "Can you help us? #Rate this game on ", ". #★★★★★",
        "Te ha gustado este juego?", "¿Puedes ayudarnos? #Valora este juego en ",
        "Você gostou deste jogo?", "Você pode nos ajudar? Classifique este jogo no ",
        "Hat Dir das Spiel?", "Kannst du uns helfen? Bewerte dieses Spiel bei ",
        "Вам понравился в эту игру?", "Вы можете нам помочь? Оцените эту игру в ",
        "你喜欢这个游戏？", "你能帮我们吗 在", "上评价这款游戏。#★★★★★",
        "Avez-vous aimé ce jeu?", "Pouvez-vous nous aider? #Notez ce jeu sur ",
        "Ti è piaciuto questo gioco?", "Puoi aiutarci? #Vota questo gioco su ",
        "あなたはこのゲームが好きでしたか？", "手伝ってくれる？# このゲームを", "で評価する。 #★★★★★",
        "Level completed. Do you want to play again? Does not change the score.",
        "Nivel completado. ¿Desea volver a jugarlo? No modificara el score.",
        "Nível completado. Você quer jogar de novo? Não altera as pontuações.",
        "Level beendet. Wollen Sie wieder zu spielen? Ändert sich nicht, die Noten.",
        "Уровень завершен. Вы хотите, чтобы играть снова? Не изменить счет.",
        "级别完成。你想再次发挥？不改变比分。",
        "Niveau complété. Voulez-vous rejouer ? Cela ne change par le score.",
        "Livello completato. Vuoi giocare di nuovo? Non cambierà il punteggio.",
        "レベル攻略！スコアの変化はありませんが、もう一度プレイし直しますか？",
        "Are you sure you want to restart? All saved data will be lost.",
        "Seguro que desea recomenzar? Se perderan todos los datos guardados.",
        "Tem certeza de que deseja reiniciar? Todos os dados salvos serão perdidos.",
        "Sind Sie sicher, dass Sie neu starten? Alle gespeicherten Daten gehen verloren.",
        "Вы уверены, что хотите перезапустить? Все сохраненные данные будут потеряны.",
        "您确定要重新启动？所有保存的数据都将丢失。",
        "Etes-vous sûr que vous voulez recommencer ? Toutes les données enregistrées seront perdues.",
        "Sei sicuro di voler riavviare? Tutti i dati salvati verranno persi.",
        "リスタートしてもよろしいですか？全ての保存データが削除されます。",
    });
    return texts;
}

// The game's fonts as listed in assets/fonts.txt (read on its own, so that this test does not
// depend on the picture index).
bool loadGameFonts(AssetCatalog& cat, testing::TempDir& dir, std::string& err) {
    dir.write("sprites.txt", "");
    dir.write("fonts.txt", testing::readFile(std::string(DT_SOURCE_ASSETS) + "/fonts.txt"));
    std::filesystem::create_directory_symlink(std::string(DT_SOURCE_ASSETS) + "/fonts",
                                              dir.file("fonts"));
    return cat.load(dir.path(), err);
}

TEST(SdlText, GameFontsHaveEveryGlyphOfTheGame) {
    AssetCatalog cat;
    testing::TempDir dir;
    std::string err;
    ASSERT_TRUE(loadGameFonts(cat, dir, err)) << err;
    SdlText text(cat, nullptr);
    for (const char* font : {"fontDialog", "font0", "font1", "font4"}) {
        for (const std::string& t : gameTexts()) {
            std::string missing;
            EXPECT_TRUE(text.hasAllGlyphs(font, t, missing))
                << font << " lacks '" << missing << "' of \"" << t << "\"";
        }
    }
}

TEST(SdlText, ReportsTheCharactersNoFaceHas) {
    testing::TempDir dir;
    dir.write("sprites.txt", "");
    dir.write("fonts.txt", "latin 20 latin.ttf\nchain 20 latin.ttf cjk.ttf\n");
    std::filesystem::create_symlink(std::string(DT_SOURCE_ASSETS) + "/fonts/Comfortaa-Bold.ttf",
                                    dir.file("latin.ttf"));
    std::filesystem::create_symlink(
        std::string(DT_SOURCE_ASSETS) + "/fonts/DroidSansFallbackFull.ttf", dir.file("cjk.ttf"));
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(dir.path(), err)) << err;
    SdlText text(cat, nullptr);
    std::string missing;
    EXPECT_FALSE(text.hasAllGlyphs("latin", "Level 你好", missing));
    EXPECT_EQ(missing, "你好");
    EXPECT_TRUE(text.hasAllGlyphs("chain", "Level 你好", missing)) << missing;
    EXPECT_FALSE(text.hasAllGlyphs("nofont", "a", missing));
}

TEST(SdlText, MeasuresWrappedBlocksAndCachesThem) {
    AssetCatalog cat;
    testing::TempDir dir;
    std::string err;
    ASSERT_TRUE(loadGameFonts(cat, dir, err)) << err;
    SdlText text(cat, nullptr, 2);
    TextStyle one;
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    text.measure("fontDialog", "Did you like this game?", one, w1, h1);
    TextStyle wrapped;
    wrapped.wrapWidth = w1 * 0.6;
    text.measure("fontDialog", "Did you like this game?", wrapped, w2, h2);
    EXPECT_GT(w1, 100);
    EXPECT_LE(w2, wrapped.wrapWidth);
    EXPECT_GT(h2, h1 * 1.5);  // two lines
    TextStyle spaced = wrapped;
    spaced.lineSep = 100;
    double w3 = 0, h3 = 0;
    text.measure("fontDialog", "Did you like this game?", spaced, w3, h3);
    EXPECT_DOUBLE_EQ(h3, 100 + h1);
    EXPECT_EQ(text.cachedBlocks(), 2u);  // bounded by its size
}

// SDL_ttf is opened with the first text; a library that cannot be opened or lacks a function
// is reported by name, and text then draws nothing rather than crash.
TEST(TtfLibrary, OpensTheRealOneAndNamesWhatIsMissing) {
    TtfLibrary real;
    ASSERT_TRUE(real.loaded()) << real.error();
    TtfLibrary absent("libno-such-ttf.so.0");
    EXPECT_FALSE(absent.loaded());
    EXPECT_NE(absent.error().find("libno-such-ttf.so.0"), std::string::npos) << absent.error();
    TtfLibrary wrong("libSDL2-2.0.so.0");  // a library, but not SDL_ttf
    EXPECT_FALSE(wrong.loaded());
    EXPECT_NE(wrong.error().find("TTF_Init"), std::string::npos) << wrong.error();
}

TEST(SdlText, OpensTheLibraryOnlyWithTheFirstFont) {
    AssetCatalog assets;
    std::string error;
    ASSERT_TRUE(assets.load(DT_SOURCE_ASSETS, error)) << error;
    auto ttfLoaded = [] {
        void* lib = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    // (Run with other tests in one process, an earlier test may have opened it already.)
    const bool before = ttfLoaded();
    SdlText text(assets, nullptr);
    if (!before) {
        EXPECT_FALSE(ttfLoaded());
    }
    double w = 0, h = 0;
    text.measure(assets.fonts().begin()->first, "Hello", TextStyle{}, w, h);
    EXPECT_TRUE(ttfLoaded());
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

}  // namespace
}  // namespace dt
