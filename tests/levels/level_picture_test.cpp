// Composing a level's picture from its photograph and patches.
#include <gtest/gtest.h>

#include "levels/LevelPicture.h"
#include "support/TempDir.h"

namespace dt {
namespace {

PixelImage solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    PixelImage img;
    img.width = w;
    img.height = h;
    // Widening w first makes the whole product size_t, so large sizes do not overflow int.
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

// A level folder 001 with a grey photograph (a PNG: the decoder goes by content).
class LevelFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The list starts empty; a test that needs patches writes the same name again.
        tmp.write("levels/001/patches.txt", "");
        ASSERT_TRUE(saveImagePng(tmp.file("levels/001/photo.jpg"), solid(480, 296, 100, 100, 100, 255)));
    }
    test::TempDir tmp;
};

// The output height is two copies of 296 rows plus two bands of 8: rows 0 to 7 are frame, 8 to 303
// the upper copy, 304 to 311 frame and 312 to 607 the lower copy. Adding 8 or 312 to a photograph
// row therefore gives its row in the upper or lower copy.
TEST_F(LevelFolder, PutsTheCopiesAtTheirPlacesInADarkFrame) {
    PixelImage patch = solid(10, 6, 200, 0, 0, 255);
    patch.at(0, 0)[3] = 0;  // a transparent corner keeps the photograph
    ASSERT_TRUE(saveImagePng(tmp.file("levels/001/d1.png"), patch));
    // At (470, 290) the 10 by 6 patch ends exactly at the photograph's right and bottom edges, 480
    // and 296.
    tmp.write("levels/001/patches.txt", "# difference left top file\n1 470 290 d1.png\n");
    PixelImage out;
    std::string error;
    ASSERT_TRUE(composeLevelPicture(tmp.path(), 1, out, error)) << error;
    ASSERT_EQ(out.width, 480);
    ASSERT_EQ(out.height, 608);
    for (int y : {0, 7, 304, 311}) EXPECT_EQ(out.at(5, y)[0], 20) << y;
    EXPECT_EQ(out.at(475, 8 + 293)[0], 100);     // the upper copy is the photograph
    EXPECT_EQ(out.at(475, 312 + 293)[0], 200);   // the lower one has the patch
    EXPECT_EQ(out.at(470, 312 + 290)[0], 100);   // but not where the patch is clear
    // Column 469 is the last one left of the patch, so an offset of one pixel would show here.
    EXPECT_EQ(out.at(469, 312 + 293)[0], 100);
    EXPECT_EQ(out.at(479, 312 + 295)[3], 255);   // cut at the photograph's edge
}

TEST_F(LevelFolder, BlendsHalfCoveredPixels) {
    ASSERT_TRUE(saveImagePng(tmp.file("levels/001/d1.png"), solid(4, 4, 200, 200, 200, 128)));
    tmp.write("levels/001/patches.txt", "1 0 0 d1.png\n");
    LevelCopies copies;
    std::string error;
    ASSERT_TRUE(composeLevelCopies(tmp.path(), 1, copies, error)) << error;
    // Adding 127 before dividing by 255 rounds to the nearest value: (25600 + 12700 + 127) / 255
    // gives 150.
    EXPECT_EQ(copies.lower.at(1, 1)[0], (200 * 128 + 100 * 127 + 127) / 255);
    EXPECT_EQ(copies.upper.at(1, 1)[0], 100);
}

struct BadFolder {
    const char* name;
    std::string patches;
    std::string expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the struct's raw bytes.
void PrintTo(const BadFolder& c, std::ostream* os) { *os << c.name; }

// LevelFolder already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelFolderDamage : public LevelFolder, public ::testing::WithParamInterface<BadFolder> {};

TEST_P(LevelFolderDamage, FailsNamingTheFile) {
    tmp.write("levels/001/patches.txt", GetParam().patches);
    LevelCopies copies;
    std::string error;
    EXPECT_FALSE(composeLevelCopies(tmp.path(), 1, copies, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The first case has a well-formed line and fails at the picture it names. The other two must be
// refused at the list line itself; no x.png is written either, so the expected text also shows
// that the path is rejected before a missing file could be reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFolderDamage,
    ::testing::Values(BadFolder{"missing patch", "1 0 0 d1.png\n", "001/d1.png: missing or damaged"},
                      BadFolder{"path outside", "1 0 0 ../x.png\n", "patches.txt: line 1"},
                      BadFolder{"malformed", "1 a 0 d1.png\n", "patches.txt: line 1"}));

TEST(LevelPicture, FailsForALevelWithoutPhotograph) {
    test::TempDir tmp;
    PixelImage out;
    std::string error;
    EXPECT_FALSE(composeLevelPicture(tmp.path(), 0, out, error));
    EXPECT_NE(error.find("000/photo.jpg"), std::string::npos) << error;
}

TEST(LevelPicture, ComposesAShippedLevel) {
    PixelImage out;
    std::string error;
    // This one reads the real assets, so it checks just the dimensions and no pixel values.
    ASSERT_TRUE(composeLevelPicture(DT_SOURCE_ASSETS, 1, out, error)) << error;
    EXPECT_EQ(out.width, 480);
    EXPECT_EQ(out.height, 608);
}

}  // namespace
}  // namespace dt
