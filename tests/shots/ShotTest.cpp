// Shot tests: every main screen drawn headless in three languages and compared with a reviewed
// reference picture in tests/shots/reference/, so that an unintended change of layout fails.
// tools/update-shots.sh draws them anew after a change that is meant; look at them before
// committing. A failed comparison leaves the frame and a difference picture in the build
// folder's shots-failed/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "platform/PixelImage.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestGame.h"

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// References are kept at half size: small files, and a comparison that does not hang on
// the last pixel of a glyph's edge.
constexpr int kShrink = 2;
// A pixel counts as changed when one of its channels moved by more than this...
constexpr int kChannelTolerance = 24;
// ...and a shot fails when more than this share of its pixels changed: a button moved by 10 px
// changes some six times as many; antialiasing that differs from one machine to the next, far
// fewer.
constexpr double kChangedShare = 0.0005;

// The five difference points of the level being played, and a point clear of all of them.
struct Taps {
    Harness& h;
    void find(int d) {
        const Difference& p = h.game().catalogue.at(h.g().level, d);
        h.tap(p.x, p.y);
        h.steps(20);
    }
    void miss() {
        double mx = 0, my = 0;
        missPoint(mx, my);
        h.tap(mx, my);
        h.steps(20);
    }
    // The point of the upper copy farthest from every difference.
    void missPoint(double& mx, double& my) {
        double best = -1;
        for (double y = 40; y <= 270; y += 10) {
            for (double x = 40; x <= 440; x += 10) {
                double nearest = 1e9;
                for (int d = 1; d <= 5; ++d) {
                    const Difference& p = h.game().catalogue.at(h.g().level, d);
                    nearest = std::min(nearest, std::hypot(p.x - x, p.y - y));
                }
                if (nearest > best) best = nearest, mx = x, my = y;
            }
        }
    }
};

// Runs the loading screen out.
void toStart(Harness& h) { ASSERT_TRUE(h.runUntil(400, [&] { return h.screen() == "rStart"; })); }

// Taps the front-most instance of a kind where it stands.
void tapKind(Harness& h, const char* kind) {
    Instance* i = h.engine().first(kind);
    ASSERT_NE(i, nullptr) << kind;
    h.tap(i->x, i->y);
}

void startPlay(Harness& h) {
    toStart(h);
    h.g().tuto = 0;
    tapKind(h, "oPlay");
    ASSERT_TRUE(h.runUntil(300, [&] { return h.screen() == "rPlay" && h.g().play == 1; }));
}

void waitForPanel(Harness& h) {
    ASSERT_TRUE(h.runUntil(900, [&] { return h.engine().count("oWin") == 1; }));
    h.steps(30);
}

struct ShotCase {
    const char* name;
    std::function<void(Harness&)> drive;
};

const std::vector<ShotCase>& cases() {
    static const std::vector<ShotCase> kCases = {
        {"start", [](Harness& h) { toStart(h); h.steps(30); }},
        {"banner",
         [](Harness& h) {
             toStart(h);
             h.g().tuto = 0;
             tapKind(h, "oPlay");
             h.steps(40);
         }},
        {"play",
         [](Harness& h) {
             startPlay(h);
             Taps t{h};
             t.find(1);
             t.find(4);
             t.miss();
         }},
        {"win",
         [](Harness& h) {
             startPlay(h);
             Taps t{h};
             for (int d = 1; d <= 5; ++d) t.find(d);
             waitForPanel(h);
         }},
        {"loss",
         [](Harness& h) {
             startPlay(h);
             Taps t{h};
             t.find(2);
             for (int i = 0; i < 3; ++i) t.miss();
             waitForPanel(h);
         }},
        // A new game's first screen: level 1 under the tutorial.
        {"tutorial", [](Harness& h) { toStart(h); tapKind(h, "oPlay"); h.steps(60); }},
        {"levels", [](Harness& h) { toStart(h); tapKind(h, "oLevels"); h.steps(60); }},
        {"options", [](Harness& h) { toStart(h); tapKind(h, "oOptions"); h.steps(60); }},
        {"stats", [](Harness& h) { toStart(h); tapKind(h, "oStats"); h.steps(60); }},
    };
    return kCases;
}

const std::vector<std::string> kLanguages = {"en", "ru", "ja"};

PixelImage shrink(const PixelImage& in) {
    PixelImage out;
    out.width = in.width / kShrink;
    out.height = in.height / kShrink;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += in.at(x * kShrink + dx, y * kShrink + dy)[c];
                out.at(x, y)[c] = static_cast<uint8_t>(sum / (kShrink * kShrink));
            }
        }
    }
    return out;
}

// The share of changed pixels; `diff` shows them in red over a dimmed copy of the reference.
double changedShare(const PixelImage& got, const PixelImage& want, PixelImage& diff) {
    diff = want;
    size_t changed = 0;
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            const uint8_t* a = got.at(x, y);
            uint8_t* b = diff.at(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
            if (worst > kChannelTolerance) {
                ++changed;
                b[0] = 255, b[1] = 0, b[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c) b[c] = static_cast<uint8_t>(b[c] / 3);
            }
            b[3] = 255;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(want.width) * want.height);
}

bool updating() {
    const char* v = std::getenv("DT_UPDATE_SHOTS");
    return v && *v && std::string(v) != "0";
}

using ShotParam = std::tuple<size_t, std::string>;

class Shots : public ::testing::TestWithParam<ShotParam> {};

TEST_P(Shots, MatchReviewedReference) {
    const ShotCase& c = cases()[std::get<0>(GetParam())];
    const std::string lang = std::get<1>(GetParam());
    AssetCatalog rendererAssets;
    std::string error;
    ASSERT_TRUE(rendererAssets.load(assetDir(), error)) << error;
    SdlRenderer renderer(rendererAssets, SdlRenderer::Mode::Headless);
    ASSERT_TRUE(renderer.ok()) << renderer.error();

    HarnessOptions o;
    o.language = lang;
    o.renderer = &renderer;
    TestGame game(o);
    Harness& h = game.start();
    c.drive(h);
    if (::testing::Test::HasFatalFailure()) return;

    PixelImage frame;
    ASSERT_TRUE(renderer.readFrame(frame));
    const PixelImage got = shrink(frame);
    const std::string name = lang + "-" + c.name + ".png";
    const fs::path reference = fs::path(DT_SHOT_REFERENCE) / name;
    if (updating()) {
        fs::create_directories(reference.parent_path());
        ASSERT_TRUE(saveImagePng(reference.string(), got)) << reference;
        return;
    }
    if (!fs::exists(reference)) {
        GTEST_SKIP() << reference << " has no reviewed reference yet: run tools/update-shots.sh "
                     << "and look at the pictures";
    }
    PixelImage want;
    ASSERT_TRUE(loadImageFile(reference.string(), want)) << reference << " cannot be read";
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    PixelImage diff;
    const double share = changedShare(got, want, diff);
    if (share > kChangedShare) {
        const fs::path failed = fs::path(DT_SHOT_FAILED);
        fs::create_directories(failed);
        saveImagePng((failed / name).string(), frame);
        saveImagePng((failed / (lang + "-" + c.name + "-diff.png")).string(), diff);
    }
    EXPECT_LE(share, kChangedShare)
        << name << ": " << share * 100 << "% of the pixels changed; the frame and a difference "
        << "picture are in " << DT_SHOT_FAILED;
}

std::string shotName(const ::testing::TestParamInfo<ShotParam>& info) {
    return std::get<1>(info.param) + "_" + cases()[std::get<0>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Screens, Shots,
                         ::testing::Combine(::testing::Range<size_t>(0, cases().size()),
                                            ::testing::ValuesIn(kLanguages)),
                         shotName);

}  // namespace
}  // namespace dt::test
