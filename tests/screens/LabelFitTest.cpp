// The words the menu screens draw at run time: every glyph in the game's fonts, and the level
// select's two labels inside their plate in every language.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Language.h"
#include "platform/Assets.h"
#include "platform/PixelImage.h"
#include "platform/sdl/SdlText.h"
#include "screens/cStats.h"
#include "screens/oLevelsLoad.h"
#include "support/TempDir.h"

namespace dt::test {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Fonts {
    Fonts() {
        dir.write("sprites.txt", "");
        dir.write("fonts.txt", readAll(std::string(DT_SOURCE_ASSETS) + "/fonts.txt"));
        std::filesystem::create_directory_symlink(std::string(DT_SOURCE_ASSETS) + "/fonts",
                                                  dir.file("fonts"));
        std::string err;
        loaded = cat.load(dir.path(), err);
        text = std::make_unique<SdlText>(cat, nullptr);
    }
    double width(const char* font, const std::string& s) {
        double w = 0, h = 0;
        text->measure(font, s, TextStyle{}, w, h);
        return w;
    }
    TempDir dir;
    AssetCatalog cat;
    bool loaded = false;
    std::unique_ptr<SdlText> text;
};

// The level label starts 2 px and the found label ends 148 px right of the thumbnail's corner,
// on a plate 150 px wide; at least a space's width stays between them.
TEST(MenuLabels, LevelAndFoundLabelsFitTheirPlateInEveryLanguage) {
    Fonts f;
    ASSERT_TRUE(f.loaded);
    const double found = f.width(oLevelsLoad::kFont, oLevelsLoad::foundLabel(5));
    ASSERT_GT(found, 15);  // the font measures for real
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        double widest = 0;
        for (int n = 1; n <= 300; ++n) {
            widest = std::max(widest, f.width(oLevelsLoad::kFont, oLevelsLoad::levelLabel(lang, n)));
        }
        EXPECT_LE(2 + widest + 6 + found, 148) << "language " << lang;
        std::string missing;
        EXPECT_TRUE(f.text->hasAllGlyphs(oLevelsLoad::kFont, oLevelsLoad::levelLabel(lang, 300),
                                         missing))
            << missing;
    }
}

// Beside a switch there are 150 px before its indicator; the erase caption has the width of
// the screen less its margins.
TEST(MenuLabels, OptionWordsFitAndHaveTheirGlyphs) {
    Fonts f;
    ASSERT_TRUE(f.loaded);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const char* const* w = oOptionLabels::words(lang);
        for (int i = 0; i < 4; ++i) {
            EXPECT_LE(f.width("fontDialog", w[i]), i < 3 ? 150 : 440) << w[i];
            std::string missing;
            EXPECT_TRUE(f.text->hasAllGlyphs("fontDialog", w[i], missing)) << missing;
        }
    }
}

// The painted words of two pictures leave a gap before what the game draws beside them: the
// tutorial's lines about a find and a miss stand between the two tapping hands (the right one's
// cross reaches x 372), and the statistics' score label ends before the pill of the score,
// which starts at x 176. No white of a letter may fall in those gaps, in any language.
TEST(MenuLabels, PaintedWordsKeepClearOfWhatStandsBesideThem) {
    struct Gap {
        const char* sprite;
        int frameWidth;
        int left, top;  // of the frame on the screen
        RectF gap;      // on the screen
    } gaps[] = {
        {"ui/spr_tuto.png", 480, 0, 0, RectF{363, 406, 9, 124}},
        {"ui/spr_tuto.png", 480, 0, 0, RectF{125, 406, 9, 124}},
        {"ui/spr_stats_panel.png", 440, 20, 188, RectF{169, 203, 7, 42}},
    };
    for (const Gap& g : gaps) {
        PixelImage sheet;
        ASSERT_TRUE(loadImageFile(std::string(DT_SOURCE_ASSETS) + "/" + g.sprite, sheet));
        ASSERT_EQ(sheet.width, g.frameWidth * kLanguageCount) << g.sprite;
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            int white = 0;
            for (int y = static_cast<int>(g.gap.y); y < g.gap.y + g.gap.h; ++y) {
                for (int x = static_cast<int>(g.gap.x); x < g.gap.x + g.gap.w; ++x) {
                    const uint8_t* p = sheet.at(lang * g.frameWidth + x - g.left, y - g.top);
                    white += p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200;
                }
            }
            EXPECT_EQ(white, 0) << g.sprite << ", language " << lang << ", gap at x " << g.gap.x;
        }
    }
}

}  // namespace
}  // namespace dt::test
