// Reading the areas of a level's differences from its patch list and the patches' headers.
#include <gtest/gtest.h>

#include <filesystem>

#include "levels/DifferenceRegions.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace dt::test {
namespace {

// Reads the rectangles of a level's five differences, first from the shipped level 1 and then from
// small made-up folders for level 9 that must be refused. Position comes from the patch list and
// size from the patch picture, so both have to be readable.
TEST(DifferenceRegions, ReadsEachPatchsPlaceAndSizeInScreenPixels) {
    DifferenceRegions r;
    std::string error;
    ASSERT_TRUE(readDifferenceRegions(assetDir(), 1, r, error)) << error;
    // Level 1's first patch: "1 94 129 d1.png", 39 x 62 pixels; the photograph starts at y 8.
    EXPECT_DOUBLE_EQ(r[0].x, 94);
    // The list gives 129 within the photograph, and its top at 8 makes 137; x needs no shift.
    EXPECT_DOUBLE_EQ(r[0].y, 137);
    EXPECT_DOUBLE_EQ(r[0].w, 39);
    EXPECT_DOUBLE_EQ(r[0].h, 62);
}

struct BadCase {
    const char* what;
    const char* patches;  // null: no patches.txt at all
    bool brokenPicture;
};

TEST(DifferenceRegions, ABrokenListOrPictureIsRefusedByName) {
    const BadCase cases[] = {
        {"no list", nullptr, false},
        {"a missing difference", "1 0 0 d.png\n2 0 0 d.png\n3 0 0 d.png\n4 0 0 d.png\n", false},
        {"a path out of the folder", "1 0 0 ../d.png\n", false},
        {"a difference out of range", "6 0 0 d.png\n", false},
        {"a picture that is no PNG", "1 0 0 d.png\n2 0 0 d.png\n3 0 0 d.png\n4 0 0 d.png\n"
                                     "5 0 0 d.png\n", true},
    };
    for (const BadCase& c : cases) {
        TempDir dir;
        // Level 9 is looked up under its three-digit folder name. The folder must exist before the
        // copy below, which does not create it.
        std::filesystem::create_directories(dir.file("levels/009"));
        if (c.patches) dir.write("levels/009/patches.txt", c.patches);
        if (c.brokenPicture) {
            dir.write("levels/009/d.png", "not a picture at all, just words");
        } else {
            // A real patch picture leaves the list as the only thing wrong in these cases.
            std::filesystem::copy_file(assetDir() + "/levels/001/d1.png", dir.file("levels/009/d.png"));
        }
        DifferenceRegions r;
        std::string error;
        EXPECT_FALSE(readDifferenceRegions(dir.path(), 9, r, error)) << c.what;
        EXPECT_NE(error.find("levels/009"), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace dt::test
