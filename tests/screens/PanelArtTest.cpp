// The framed panels' pictures: each frame holds the whole panel, outline and shadow included,
// so that no screen shows a panel with an edge cut flat.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/PixelImage.h"

namespace dt::test {
namespace {

struct SpriteLine {
    std::string file;
    int frames = 0, width = 0, height = 0;
};

// The line of assets/sprites.txt that names `sprite`.
SpriteLine spriteLine(const std::string& sprite) {
    std::ifstream in(std::string(DT_SOURCE_ASSETS) + "/sprites.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        SpriteLine s;
        if (words >> name >> s.file >> s.frames >> s.width >> s.height && name == sprite) return s;
    }
    return {};
}

// The most opaque pixel on the outermost rows and columns of one frame.
int edgeAlpha(const PixelImage& sheet, const SpriteLine& s, int frame) {
    int most = 0;
    const int left = frame * s.width, right = left + s.width - 1, bottom = s.height - 1;
    for (int x = left; x <= right; ++x) {
        most = std::max({most, int(sheet.at(x, 0)[3]), int(sheet.at(x, bottom)[3])});
    }
    for (int y = 0; y <= bottom; ++y) {
        most = std::max({most, int(sheet.at(left, y)[3]), int(sheet.at(right, y)[3])});
    }
    return most;
}

TEST(PanelArt, EveryFramedPanelLiesWhollyInsideItsPicture) {
    for (const char* sprite : {"spr_cartel", "spr_panel", "spr_dialog_panel", "spr_stats_panel",
                               "spr_info", "spr_vidas", "spr_score"}) {
        SCOPED_TRACE(sprite);
        const SpriteLine s = spriteLine(sprite);
        ASSERT_GT(s.frames, 0);
        PixelImage sheet;
        ASSERT_TRUE(loadImageFile(std::string(DT_SOURCE_ASSETS) + "/" + s.file, sheet));
        ASSERT_EQ(sheet.width, s.frames * s.width);
        ASSERT_EQ(sheet.height, s.height);
        // A soft shadow may fade out at the edge; a frame or fill reaching it is a cut.
        for (int f = 0; f < s.frames; ++f) EXPECT_LE(edgeAlpha(sheet, s, f), 100) << "frame " << f;
    }
}

}  // namespace
}  // namespace dt::test
