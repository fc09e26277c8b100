// The picture and font index files.
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

TEST(AssetCatalog, ReadsPicturesAndFontChains) {
    testing::TempDir dir;
    // The sample mixes a comment line, a blank line, a trailing comment and a CRLF ending. Two
    // pictures must remain, and the last originY must still read as 4.
    dir.write("sprites.txt",
              "# name file frames width height originX originY\n"
              "spr_cartel ui/cartel.png 4 400 120 200 60\n"
              "\n"
              "spr_hand ui/hand.png 2 72 72 10.5 4   # fingertip\r\n");
    // After the name and size a font line takes one or more files, whose order is kept: font0
    // yields a.ttf, then b.otf.
    dir.write("fonts.txt", "font0 30 fonts/a.ttf fonts/b.otf\nfontSmall 18 fonts/a.ttf\n");
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(dir.path(), err)) << err;
    ASSERT_EQ(cat.sprites().size(), 2u);
    const SpriteInfo* s = cat.sprite("spr_hand");
    // ASSERT rather than EXPECT, because an unknown name gives a null pointer and the next lines
    // dereference it.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->file, "ui/hand.png");
    EXPECT_EQ(s->frames, 2);
    EXPECT_EQ(s->width, 72);
    EXPECT_DOUBLE_EQ(s->originX, 10.5);
    EXPECT_DOUBLE_EQ(s->originY, 4);
    const FontInfo* f = cat.font("font0");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size, 30);
    EXPECT_EQ(f->files, (std::vector<std::string>{"fonts/a.ttf", "fonts/b.otf"}));
    EXPECT_EQ(cat.sprite("nothing"), nullptr);
    EXPECT_EQ(cat.path("ui/hand.png"), dir.path() + "/ui/hand.png");
}

// A null text means the index file is not written at all, while "" writes an empty one. That
// separates "cannot be read" from faults in the contents.
struct BadIndex {
    const char* sprites;
    const char* fonts;
    const char* expectInError;
};

class AssetCatalogBad : public ::testing::TestWithParam<BadIndex> {};

TEST_P(AssetCatalogBad, NamesFileAndLine) {
    testing::TempDir dir;
    if (GetParam().sprites) dir.write("sprites.txt", GetParam().sprites);
    if (GetParam().fonts) dir.write("fonts.txt", GetParam().fonts);
    AssetCatalog cat;
    std::string err;
    EXPECT_FALSE(cat.load(dir.path(), err));
    EXPECT_NE(err.find(GetParam().expectInError), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetCatalogBad,
    ::testing::Values(
        BadIndex{nullptr, "f 1 a.ttf\n", "sprites.txt: cannot be read"},
        BadIndex{"a a.png 1 2 2 0 0\n", nullptr, "fonts.txt: cannot be read"},
        BadIndex{"a a.png 1 2 2 0\n", "", "sprites.txt line 1: expected"},
        BadIndex{"# c\na a.png 0 2 2 0 0\n", "", "sprites.txt line 2: bad frame count '0'"},
        BadIndex{"a a.png 1 x 2 0 0\n", "", "line 1: bad width 'x'"},
        BadIndex{"a a.png 1 2 -3 0 0\n", "", "line 1: bad height '-3'"},
        BadIndex{"a a.png 1 2 2 0 1y\n", "", "line 1: bad originY '1y'"},
        BadIndex{"a a.png 1 2 2 0 0\na b.png 1 2 2 0 0\n", "", "line 2: picture 'a' listed twice"},
        BadIndex{"", "font0 30\n", "fonts.txt line 1: expected"},
        BadIndex{"", "\nfont0 big a.ttf\n", "fonts.txt line 2: bad size 'big'"},
        BadIndex{"", "f 10 a.ttf\nf 12 b.ttf\n", "line 2: font 'f' listed twice"}));

TEST(AssetCatalog, GameIndexFilesRead) {
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(DT_SOURCE_ASSETS, err)) << err;
    // These fonts must be present by name; their sizes and files are left unchecked, so the assets
    // can change those freely.
    for (const char* font : {"font0", "font1", "font4", "fontDialog", "fontSmall"})
        EXPECT_NE(cat.font(font), nullptr) << font;
}

}  // namespace
}  // namespace dt
