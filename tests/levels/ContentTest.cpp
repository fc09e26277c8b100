// The content checker: every level's two copies differ in exactly five places, each one a
// plainly visible change lying on its catalogue point, and nowhere else.
//
// Minimums for one difference (a region of 8-connected pixels where the copies differ):
// - area at least 300 px: about a 20 px disc, the smallest change a player can point at on a
//   phone (the generator aims for 380 and more);
// - extent (the longer side of its bounding box) 20 to 90 px: big enough to see, small enough
//   to be one thing rather than a different picture;
// - mean change at least 35/255 in the most changed channel: a plain colour or brightness
//   step, well above JPEG noise (a few levels), which cannot occur here anyway since both
//   copies come from the same decoded photograph.
//
// And for how a change looks (the generator, tools/content/measures.py, holds itself to
// texture 0.75 and edge 1.2; these bars are looser so that decoder rounding never matters,
// while a flat fill or a hard cut-out put in by hand still fails):
// - texture at least 0.6: the fine detail of lightness inside the change, against what the
//   photograph had there or around it, whichever is less;
// - edge at most 1.45: the sharpness of the change's outline in the lower copy, against the
//   outline's own sharpness in the photograph or the photograph's strong edges (90th percentile
//   of its gradient), whichever is more.
// And the photograph itself has no black bar along an edge (a letterbox its source came with).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "levels/LevelCatalogue.h"
#include "levels/LevelPicture.h"

namespace dt {
namespace {

constexpr int kMinArea = 300;
constexpr int kMinExtent = 20, kMaxExtent = 90;
constexpr double kMinChange = 35.0;
constexpr int kPhotoW = 480, kPhotoH = 296;
constexpr int kUpperTop = 8, kLowerTop = 312;
constexpr double kMinTexture = 0.6, kMaxEdge = 1.45;

// The shipped assets, or another build of them named by DT_CONTENT_ASSETS.
std::string assetDir() {
    const char* other = std::getenv("DT_CONTENT_ASSETS");
    return other && *other ? other : DT_SOURCE_ASSETS;
}
const std::string kAssets = assetDir();

struct Region {
    int area = 0;
    int x0 = kPhotoW, y0 = kPhotoH, x1 = -1, y1 = -1;
    double changeSum = 0;
    int extent() const { return std::max(x1 - x0 + 1, y1 - y0 + 1); }
    double meanChange() const { return area ? changeSum / area : 0; }
};

// Labels the 8-connected regions where the copies differ; label 0 is "same".
struct DiffRegions {
    std::vector<int> label;
    std::vector<Region> regions;  // regions[i] has label i + 1

    int at(int x, int y) const { return label[static_cast<size_t>(y) * kPhotoW + x]; }
};

int change(const PixelImage& a, const PixelImage& b, int x, int y) {
    const uint8_t* p = a.at(x, y);
    const uint8_t* q = b.at(x, y);
    int m = 0;
    for (int c = 0; c < 3; ++c) m = std::max(m, std::abs(int(p[c]) - int(q[c])));
    return m;
}

DiffRegions findRegions(const LevelCopies& c) {
    DiffRegions r;
    r.label.assign(static_cast<size_t>(kPhotoW) * kPhotoH, 0);
    std::vector<int> stack;
    for (int y = 0; y < kPhotoH; ++y) {
        for (int x = 0; x < kPhotoW; ++x) {
            if (r.at(x, y) || change(c.upper, c.lower, x, y) == 0) continue;
            const int id = static_cast<int>(r.regions.size()) + 1;
            Region reg;
            stack.assign(1, y * kPhotoW + x);
            r.label[stack[0]] = id;
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const int px = i % kPhotoW, py = i / kPhotoW;
                ++reg.area;
                reg.changeSum += change(c.upper, c.lower, px, py);
                reg.x0 = std::min(reg.x0, px);
                reg.x1 = std::max(reg.x1, px);
                reg.y0 = std::min(reg.y0, py);
                reg.y1 = std::max(reg.y1, py);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= kPhotoW || ny >= kPhotoH) continue;
                        const int n = ny * kPhotoW + nx;
                        if (r.label[n] || change(c.upper, c.lower, nx, ny) == 0) continue;
                        r.label[n] = id;
                        stack.push_back(n);
                    }
                }
            }
            r.regions.push_back(reg);
        }
    }
    return r;
}

// Per-pixel planes of one copy, as measures.py computes them.
struct Planes {
    std::vector<float> detail;    // |lightness - its 5 x 5 mean|, edge pixels repeated
    std::vector<float> gradient;  // largest over R, G, B of (|dx| + |dy|) / 2, central differences
};

Planes planesOf(const PixelImage& img) {
    const int w = img.width, h = img.height;
    std::vector<float> luma(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = img.at(x, y);
            luma[static_cast<size_t>(y) * w + x] = (299.0f * p[0] + 587.0f * p[1] + 114.0f * p[2]) / 1000.0f;
        }
    }
    auto clampX = [w](int x) { return std::min(std::max(x, 0), w - 1); };
    auto clampY = [h](int y) { return std::min(std::max(y, 0), h - 1); };
    Planes out;
    out.detail.resize(luma.size());
    out.gradient.resize(luma.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) sum += luma[static_cast<size_t>(clampY(y + dy)) * w + clampX(x + dx)];
            }
            const size_t i = static_cast<size_t>(y) * w + x;
            out.detail[i] = std::abs(luma[i] - sum / 25.0f);
            float g = 0;
            for (int c = 0; c < 3; ++c) {
                const float gx = std::abs(float(img.at(clampX(x + 1), y)[c]) - float(img.at(clampX(x - 1), y)[c]));
                const float gy = std::abs(float(img.at(x, clampY(y + 1))[c]) - float(img.at(x, clampY(y - 1))[c]));
                g = std::max(g, (gx + gy) / 2.0f);
            }
            out.gradient[i] = g;
        }
    }
    return out;
}

// The 90th percentile of the photograph's gradient (linear between ranks, as numpy does).
double strongEdges(const Planes& photo) {
    std::vector<float> g = photo.gradient;
    std::sort(g.begin(), g.end());
    const double rank = 0.9 * (g.size() - 1);
    const size_t lo = static_cast<size_t>(rank);
    const size_t hi = std::min(lo + 1, g.size() - 1);
    return g[lo] + (rank - lo) * (g[hi] - g[lo]);
}

struct Looks {
    double texture = 0, edge = 0;
};

// Texture and edge of region `id` (see the notes at the top).
Looks looksOf(const DiffRegions& found, int id, const Planes& upper, const Planes& lower, double edges) {
    const Region& r = found.regions[id - 1];
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kPhotoW && y < kPhotoH && found.at(x, y) == id;
    };
    // Chebyshev distance to the region up to `reach`, by looking around each pixel.
    auto near = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (in(x + dx, y + dy)) return true;
            }
        }
        return false;
    };
    double insideNew = 0, insideOld = 0, around = 0, seamNew = 0, seamOld = 0;
    int nInside = 0, nAround = 0, nSeam = 0;
    for (int y = std::max(0, r.y0 - 8); y <= std::min(kPhotoH - 1, r.y1 + 8); ++y) {
        for (int x = std::max(0, r.x0 - 8); x <= std::min(kPhotoW - 1, r.x1 + 8); ++x) {
            const size_t i = static_cast<size_t>(y) * kPhotoW + x;
            const bool inside = in(x, y);
            if (inside) {
                insideNew += lower.detail[i];
                insideOld += upper.detail[i];
                ++nInside;
            } else if (found.at(x, y) == 0 && near(x, y, 8) && !near(x, y, 2)) {
                around += upper.detail[i];
                ++nAround;
            }
            // The outline: pixels next to the region's edge on either side.
            bool seam = false;
            if (inside) {
                for (int dy = -1; dy <= 1 && !seam; ++dy) {
                    for (int dx = -1; dx <= 1 && !seam; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        seam = nx >= 0 && ny >= 0 && nx < kPhotoW && ny < kPhotoH && !in(nx, ny);
                    }
                }
            } else {
                seam = near(x, y, 1);
            }
            if (seam) {
                seamNew += lower.gradient[i];
                seamOld += upper.gradient[i];
                ++nSeam;
            }
        }
    }
    Looks l;
    insideNew /= nInside;
    insideOld /= nInside;
    around = nAround ? around / nAround : insideOld;
    l.texture = (insideNew + 1.0) / (std::min(insideOld, around) + 1.0);
    l.edge = (seamNew / nSeam) / std::max({seamOld / nSeam, edges, 1.0});
    return l;
}

class LevelContent : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        catalogue_ = new LevelCatalogue;
        loaded_ = catalogue_->load(kAssets + "/levels/catalogue.txt", loadError_);
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        catalogue_ = nullptr;
    }
    static LevelCatalogue* catalogue_;
    static bool loaded_;
    static std::string loadError_;
};
LevelCatalogue* LevelContent::catalogue_ = nullptr;
bool LevelContent::loaded_ = false;
std::string LevelContent::loadError_;

TEST_P(LevelContent, HasExactlyFiveVisibleChangesOnItsPoints) {
    ASSERT_TRUE(loaded_) << loadError_;
    const int level = GetParam();
    LevelCopies copies;
    std::string error;
    ASSERT_TRUE(composeLevelCopies(kAssets, level, copies, error)) << error;
    ASSERT_EQ(copies.lower.width, kPhotoW);
    ASSERT_EQ(copies.lower.height, kPhotoH);
    const DiffRegions found = findRegions(copies);
    ASSERT_EQ(found.regions.size(), 5u) << "level " << level << " differs in "
                                        << found.regions.size() << " places";
    const Planes upper = planesOf(copies.upper), lower = planesOf(copies.lower);
    const double edges = strongEdges(upper);
    std::vector<int> claimed;
    for (int d = 1; d <= LevelCatalogue::kDifferences; ++d) {
        const Difference& e = catalogue_->at(level, d);
        const int x = static_cast<int>(std::floor(e.x));
        const int uy = static_cast<int>(std::floor(e.y)) - kUpperTop;
        const int ly = static_cast<int>(std::floor(e.lowerPointY())) - kLowerTop;
        const int id = found.at(x, uy);
        ASSERT_NE(id, 0) << "level " << level << " difference " << d << ": nothing changed at ("
                         << e.x << ", " << e.y << ")";
        EXPECT_EQ(found.at(x, ly), id) << "level " << level << " difference " << d
                                       << ": the lower mark lies off the change";
        EXPECT_EQ(std::count(claimed.begin(), claimed.end(), id), 0)
            << "level " << level << " difference " << d << " shares its change";
        claimed.push_back(id);
        const Region& r = found.regions[id - 1];
        EXPECT_GE(r.area, kMinArea) << "level " << level << " difference " << d;
        EXPECT_GE(r.extent(), kMinExtent) << "level " << level << " difference " << d;
        EXPECT_LE(r.extent(), kMaxExtent) << "level " << level << " difference " << d;
        EXPECT_GE(r.meanChange(), kMinChange) << "level " << level << " difference " << d;
        const Looks looks = looksOf(found, id, upper, lower, edges);
        EXPECT_GE(looks.texture, kMinTexture) << "level " << level << " difference " << d
                                              << ": flatter than the photograph (a painted fill?)";
        EXPECT_LE(looks.edge, kMaxEdge) << "level " << level << " difference " << d
                                        << ": its outline is sharper than the photograph's edges";
    }
}

// Whether the photograph starts, at one of its edges, with a black bar (a letterbox the source
// picture came with): at least 3 lines (rows or columns, from the edge in) of flat black
// (mean of R, G, B under 12, spread under 1), that the picture then meets with a step of 40
// within 8 lines. A dark ground or a shadowed background has the noise of a photograph, or
// fades in slowly.
bool startsWithBlackBar(const PixelImage& img, bool rows, bool fromEnd) {
    const int lines = rows ? img.height : img.width, along = rows ? img.width : img.height;
    auto stats = [&](int k, double& mean, double& spread) {
        const int line = fromEnd ? lines - 1 - k : k;
        double sum = 0, sq = 0;
        for (int i = 0; i < along; ++i) {
            const uint8_t* p = rows ? img.at(i, line) : img.at(line, i);
            const double v = (p[0] + p[1] + p[2]) / 3.0;
            sum += v;
            sq += v * v;
        }
        mean = sum / along;
        spread = std::sqrt(std::max(0.0, sq / along - mean * mean));
    };
    int n = 0;
    double barSum = 0, mean = 0, spread = 0;
    for (; n < lines / 4; ++n) {
        stats(n, mean, spread);
        if (mean >= 12 || spread >= 1.0) break;
        barSum += mean;
    }
    if (n < 3) return false;
    for (int k = n; k < std::min(lines, n + 8); ++k) {
        stats(k, mean, spread);
        if (mean > barSum / n + 40) return true;
    }
    return false;
}

TEST_P(LevelContent, HasNoBlackBarAlongAnEdge) {
    const int level = GetParam();
    LevelCopies copies;
    std::string error;
    ASSERT_TRUE(composeLevelCopies(kAssets, level, copies, error)) << error;
    const struct {
        bool rows, fromEnd;
        const char* edge;
    } edges[] = {{true, false, "top"}, {true, true, "bottom"}, {false, false, "left"}, {false, true, "right"}};
    for (const auto& e : edges) {
        EXPECT_FALSE(startsWithBlackBar(copies.upper, e.rows, e.fromEnd))
            << "level " << level << ": a black bar along the " << e.edge << " of its photograph";
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContent, ::testing::Range(1, 301));

struct FixedRow {
    int level;
    double points[5][2];
};

TEST(LevelCatalogueContent, KeepsTheFixedRows) {
    LevelCatalogue cat;
    std::string error;
    ASSERT_TRUE(cat.load(kAssets + "/levels/catalogue.txt", error)) << error;
    const FixedRow rows[] = {
        {1, {{114, 165}, {350, 34}, {430, 182}, {335, 235}, {172, 287}}},
        {2, {{367, 215}, {64, 79}, {29, 183}, {358, 178}, {194, 180}}},
        {7, {{225.5, 226.5}, {264, 28}, {67.5, 87.5}, {426.5, 39.5}, {407.5, 281.5}}},
        {201, {{361, 242}, {219, 97}, {268, 182}, {157, 208}, {121, 63}}},
        {300, {{295, 182}, {392, 273}, {183, 40}, {23, 35}, {18, 254}}},
    };
    for (const FixedRow& r : rows) {
        for (int d = 1; d <= 5; ++d) {
            const Difference& e = cat.at(r.level, d);
            EXPECT_EQ(e.x, r.points[d - 1][0]) << "level " << r.level << " difference " << d;
            EXPECT_EQ(e.y, r.points[d - 1][1]) << "level " << r.level << " difference " << d;
            const bool own = r.level == 201 && d == 1;
            EXPECT_EQ(e.lowerY.has_value(), own) << "level " << r.level << " difference " << d;
        }
    }
    EXPECT_EQ(cat.at(201, 1).lowerPointY(), 582);
    EXPECT_EQ(cat.at(201, 2).lowerPointY(), 97 + 304);
}

TEST(LevelCatalogueContent, KeepsEveryPointInsideItsCopy) {
    LevelCatalogue cat;
    std::string error;
    ASSERT_TRUE(cat.load(kAssets + "/levels/catalogue.txt", error)) << error;
    for (int level = 1; level <= 300; ++level) {
        for (int d = 1; d <= 5; ++d) {
            const Difference& e = cat.at(level, d);
            EXPECT_TRUE(e.x >= 7 && e.x <= 473.5 && e.y >= 13 && e.y <= 297)
                << "level " << level << " difference " << d;
            EXPECT_TRUE(e.lowerPointY() >= 317 && e.lowerPointY() <= 601)
                << "level " << level << " difference " << d;
        }
    }
}

}  // namespace
}  // namespace dt
