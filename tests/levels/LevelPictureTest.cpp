// Composing a level's picture from its photograph and patches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "levels/LevelPicture.h"
#include "support/TempDir.h"

namespace dt {
namespace {

// Builds small level folders on disk, composes them and checks single pixels or the error text.
// The fixture supplies a plain grey photograph and a clear patch, and each test adds its own patch
// for difference 1 and rewrites the patch list before composing. Patches go on the lower copy
// only, so the upper one stays at the photograph's grey 100. The damage cases run through one
// parameterised test that spoils a good folder just before composing it.
PixelImage solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

// The patch lines of differences 2 to 5: a clear patch that changes nothing.
const char* kClearPatches = "2 0 0 c.png\n3 0 0 c.png\n4 0 0 c.png\n5 0 0 c.png\n";

// A level folder 001 with a grey photograph (a PNG: the decoder goes by content) and clear
// patches for differences 2 to 5.
class LevelFolder : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.write("levels/001/patches.txt", "");
        ASSERT_TRUE(saveImagePng(tmp.file("levels/001/photo.jpg"), solid(480, 296, 100, 100, 100, 255)));
        ASSERT_TRUE(saveImagePng(tmp.file("levels/001/c.png"), solid(2, 2, 0, 0, 0, 0)));
    }
    // GoogleTest makes a new fixture object for each test, so each one gets its own folder.
    test::TempDir tmp;
};

TEST_F(LevelFolder, PutsTheCopiesAtTheirPlacesInADarkFrame) {
    // At (470, 290) this 10 x 6 patch ends at 480 and 296, flush with the photograph's right and
    // bottom edges.
    PixelImage patch = solid(10, 6, 200, 0, 0, 255);
    patch.at(0, 0)[3] = 0;  // a transparent corner keeps the photograph
    ASSERT_TRUE(saveImagePng(tmp.file("levels/001/d1.png"), patch));
    tmp.write("levels/001/patches.txt",
              std::string("# difference left top file\n1 470 290 d1.png\n") + kClearPatches);
    PixelImage out;
    std::string error;
    ASSERT_TRUE(composeLevelPicture(tmp.path(), 1, out, error)) << error;
    ASSERT_EQ(out.width, 480);
    ASSERT_EQ(out.height, 608);
    // The copies cover rows 8 to 303 and 312 to 607, so these are the first and last rows of the
    // two dark bands, above and between them.
    for (int y : {0, 7, 304, 311}) EXPECT_EQ(out.at(5, y)[0], 20) << y;
    EXPECT_EQ(out.at(475, 8 + 293)[0], 100);     // the upper copy is the photograph
    EXPECT_EQ(out.at(475, 312 + 293)[0], 200);   // the lower one has the patch
    EXPECT_EQ(out.at(470, 312 + 290)[0], 100);   // but not where the patch is clear
    // One column left of the patch, still the photograph.
    EXPECT_EQ(out.at(469, 312 + 293)[0], 100);
    EXPECT_EQ(out.at(479, 312 + 295)[0], 200);   // up to the photograph's edge
}

TEST_F(LevelFolder, BlendsHalfCoveredPixels) {
    ASSERT_TRUE(saveImagePng(tmp.file("levels/001/d1.png"), solid(4, 4, 200, 200, 200, 128)));
    tmp.write("levels/001/patches.txt", std::string("1 0 0 d1.png\n") + kClearPatches);
    LevelCopies copies;
    std::string error;
    ASSERT_TRUE(composeLevelCopies(tmp.path(), 1, copies, error)) << error;
    // Alpha 128 weighs the patch by 128 and the photograph by 127, and the added 127 rounds the
    // division to the nearest: 38427 / 255 gives 150.
    EXPECT_EQ(copies.lower.at(1, 1)[0], (200 * 128 + 100 * 127 + 127) / 255);
    EXPECT_EQ(copies.upper.at(1, 1)[0], 100);
}

// The first bytes of a file: what is left of it when a copy stopped short.
void cut(const test::TempDir& tmp, const std::string& name, const std::string& from) {
    std::ifstream in(from, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tmp.write(name, bytes.substr(0, bytes.size() / 2));
}

// A PNG header that declares a picture of w x h and holds no pixels.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The length is passed because the text holds zero bytes, at the first of which a plain C
    // string would end. The same goes for the nine bytes at the end.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>(v >> shift & 0xff);
    return b + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

struct BadFolder {
    const char* name;
    std::string patches;  // the lines of difference 1 (the other four follow unless "-")
    std::string expected;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // folder as an argument. Null means that the patch list alone is at fault.
    void (*damage)(const test::TempDir&) = nullptr;
};
void PrintTo(const BadFolder& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, because LevelFolder already derives from ::testing::Test and
// TestWithParam would bring in that base a second time.
class LevelFolderDamage : public LevelFolder, public ::testing::WithParamInterface<BadFolder> {};

TEST_P(LevelFolderDamage, FailsNamingTheFile) {
    const BadFolder& c = GetParam();
    PixelImage good = solid(4, 4, 200, 0, 0, 255);
    ASSERT_TRUE(saveImagePng(tmp.file("levels/001/d1.png"), good));
    tmp.write("levels/001/patches.txt", c.patches == "-" ? "" : c.patches + kClearPatches);
    // Runs last, so that it can remove or overwrite the files that SetUp and the lines above have
    // written.
    if (c.damage) c.damage(tmp);
    LevelCopies copies;
    std::string error;
    EXPECT_FALSE(composeLevelCopies(tmp.path(), 1, copies, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFolderDamage,
    ::testing::Values(
        BadFolder{"missing patch", "1 0 0 d9.png\n", "001/d9.png: missing, damaged"},
        BadFolder{"path outside", "1 0 0 ../x.png\n", "patches.txt: line 1"},
        BadFolder{"malformed", "1 a 0 d1.png\n", "patches.txt: line 1"},
        BadFolder{"trailing text", "1 0 0 d1.png extra\n", "patches.txt: line 1"},
        BadFolder{"difference 6", "6 0 0 d1.png\n", "patches.txt: line 1"},
        BadFolder{"given twice", "1 0 0 d1.png\n2 0 0 d1.png\n", "patches.txt: line 3"},
        BadFolder{"one difference short", "-", "patches.txt: no patch for difference 1"},
        BadFolder{"patch list missing", "1 0 0 d1.png\n", "001/patches.txt: cannot be read",
                  [](const test::TempDir& t) { std::filesystem::remove(t.file("levels/001/patches.txt")); }},
        BadFolder{"photo deleted", "1 0 0 d1.png\n", "001/photo.jpg: missing, damaged",
                  [](const test::TempDir& t) { std::filesystem::remove(t.file("levels/001/photo.jpg")); }},
        BadFolder{"photo cut short", "1 0 0 d1.png\n", "001/photo.jpg: missing, damaged",
                  [](const test::TempDir& t) {
                      // The half file is cut from the shipped photograph and replaces the grey one
                      // from SetUp.
                      cut(t, "levels/001/photo.jpg", std::string(DT_SOURCE_ASSETS) + "/levels/001/photo.jpg");
                  }},
        BadFolder{"patch cut short", "1 0 0 p.png\n", "001/p.png: missing, damaged",
                  [](const test::TempDir& t) {
                      cut(t, "levels/001/p.png", std::string(DT_SOURCE_ASSETS) + "/levels/001/d1.png");
                  }},
        BadFolder{"patch of 60,000 x 60,000", "1 0 0 huge.png\n", "001/huge.png: missing, damaged or larger",
                  [](const test::TempDir& t) { t.write("levels/001/huge.png", pngHeader(60000, 60000)); }},
        BadFolder{"huge offset", "1 2147483000 0 d1.png\n", "line 1: d1.png does not lie inside"},
        BadFolder{"offset past the edge", "1 477 0 d1.png\n", "line 1: d1.png does not lie inside"},
        BadFolder{"negative offset", "1 0 -1 d1.png\n", "line 1: d1.png does not lie inside"}));

// The counterpart of the damage cases: the same kind of folder, undamaged, must compose. The
// offsets are the largest that fit a 4 x 4 patch, as 476 + 4 = 480 and 292 + 4 = 296.
TEST_F(LevelFolder, WholeFolderComposes) {
    ASSERT_TRUE(saveImagePng(tmp.file("levels/001/d1.png"), solid(4, 4, 200, 0, 0, 255)));
    tmp.write("levels/001/patches.txt", std::string("1 476 292 d1.png\n") + kClearPatches);
    LevelCopies copies;
    std::string error;
    EXPECT_TRUE(composeLevelCopies(tmp.path(), 1, copies, error)) << error;
}

TEST(LevelPicture, FailsForALevelWithoutPhotograph) {
    test::TempDir tmp;
    PixelImage out;
    std::string error;
    // The folder has no patch list either, yet the message must name the photograph.
    EXPECT_FALSE(composeLevelPicture(tmp.path(), 1, out, error));
    EXPECT_NE(error.find("001/photo.jpg"), std::string::npos) << error;
    EXPECT_FALSE(composeLevelPicture(tmp.path(), 301, out, error));
    // A level past 300 is refused by its number, with no file named.
    EXPECT_EQ(error, "level 301: no such level");
}

TEST(LevelPicture, ComposesAShippedLevel) {
    PixelImage out;
    std::string error;
    ASSERT_TRUE(composeLevelPicture(DT_SOURCE_ASSETS, 1, out, error)) << error;
    EXPECT_EQ(out.width, 480);
    // 8 + 296 + 8 + 296 = 608: a dark band above each copy and none below the lower one.
    EXPECT_EQ(out.height, 608);
}

}  // namespace
}  // namespace dt
