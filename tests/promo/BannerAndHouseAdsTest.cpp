// The banner by screen, and the desktop's house ads: "Ready" once a picture has arrived, the
// card over the level's end closing into the result panel, the strip below the photographs.
#include "play/PlayTestSupport.h"
#include "promo/HouseAds.h"
#include "promo/PromoTestSupport.h"
#include "support/RecordingRenderer.h"

namespace dt::test {
namespace {

struct BannerStep {
    const char* screen;
    std::vector<std::string> calls;  // the ad service's calls this visit makes
    int banner;                      // `banner` afterwards
};

TEST(Banner, GoesUpOnThePlayScreenAndDownOnTheLevelSelectAndStartScreen) {
    PlayRun run;
    run.toStart();
    run.g().level = 4;
    const std::vector<BannerStep> steps = {
        {"rStart", {}, 0},
        {"rPlay", {"banner banner-android-doubletake 6", "move 80 910"}, 1},
        {"rPlay", {}, 1},
        {"rOption", {}, 1},
        {"rStat", {}, 1},
        {"rMore", {}, 1},
        {"rLevel", {"remove banner"}, 0},
        {"rLevel", {}, 0},
        {"rPlay", {"banner banner-android-doubletake 6", "move 80 910"}, 1},
        {"rStart", {"remove banner"}, 0},
    };
    for (const BannerStep& s : steps) {
        const size_t before = run.h->ads.calls.size();
        run.h->engine().gotoScreen(s.screen);
        run.h->step();
        std::vector<std::string> calls(run.h->ads.calls.begin() + static_cast<long>(before),
                                       run.h->ads.calls.end());
        EXPECT_EQ(calls, s.calls) << s.screen;
        EXPECT_EQ(run.g().banner, s.banner) << s.screen;
    }
}

// The whole game with the house ads over the bundled feed, read by the real HTTP client.
struct HouseRun : PlayRun {
    HouseRun() {
        http = std::make_unique<CurlHttp>(assetDir());
        options.http = http.get();
        options.houseAds = true;
        h = std::make_unique<Harness>(options);
    }
    HouseAds& ads() { return *static_cast<HouseAds*>(h->game().ownAds.get()); }
    template <class Pred>
    bool waitFor(Pred pred) {
        return stepUntilAnswered(*h, pred);
    }
    void winLevel() {
        for (int d = 1; d <= 5; ++d) tapAndSettle(mark(d));
    }
    std::unique_ptr<CurlHttp> http;
};

TEST(HouseAds, AnswerReadyOnceTheCardsPictureHasArrived) {
    HouseRun run;
    ASSERT_TRUE(run.h->start());
    EXPECT_EQ(run.h->game().platform.ads, &run.ads());
    EXPECT_EQ(run.ads().interstitialStatus(), "Not Ready");
    run.h->steps(secondsToFrames(2));  // the ad becomes due and a load is asked for
    EXPECT_TRUE(run.waitFor([&] { return run.ads().interstitialStatus() == "Ready"; }));
    ASSERT_NE(run.ads().cardEntry(), nullptr);
    EXPECT_NE(run.ads().cardEntry()->gameName, "Double Take");
}

TEST(HouseAds, TheCardOverAWonLevelClosesIntoTheResultPanel) {
    HouseRun run;
    run.toStart();
    ASSERT_TRUE(run.waitFor([&] { return run.ads().interstitialStatus() == "Ready"; }));
    run.enterAndPlay(1);
    EXPECT_FALSE(run.ads().cardOpen());
    run.winLevel();
    ASSERT_TRUE(run.h->runUntil(LevelEnd::kRouteDelay + 2, [&] { return run.ads().cardOpen(); }));
    EXPECT_EQ(run.g().publi, 0);
    run.h->steps(20);
    EXPECT_EQ(run.h->engine().count("oNext"), 1);  // the panel is up beneath the card
    // The card takes every touch; its close control is not there yet.
    run.h->tap(HouseAds::kCloseX, HouseAds::kCloseY);
    run.h->tap(240, 335);  // where Next stands under the card
    EXPECT_TRUE(run.ads().cardOpen());
    EXPECT_EQ(run.h->screen(), "rPlay");
    EXPECT_EQ(run.g().level, 2);
    EXPECT_TRUE(run.h->runUntil(HouseAds::kCloseDelay, [&] { return run.ads().closeShown(); }));
    run.h->tap(HouseAds::kCloseX, HouseAds::kCloseY);
    EXPECT_FALSE(run.ads().cardOpen());
    EXPECT_EQ(run.h->engine().count("oNext"), 1);
    EXPECT_TRUE(run.h->links.opened.empty());
    EXPECT_EQ(run.ads().interstitialStatus(), "Not Ready");  // shown: the next load picks anew
}

TEST(HouseAds, NeverCoverThePhotographsWhileALevelIsPlayable) {
    HouseRun run;
    run.toStart();
    ASSERT_TRUE(run.waitFor([&] { return run.ads().interstitialStatus() == "Ready"; }));
    run.enterAndPlay(3);
    ASSERT_TRUE(run.waitFor([&] { return run.ads().stripShown(); }));
    EXPECT_EQ(run.ads().stripTop(), kScreenHeight - HouseAds::kStripHeight);
    EXPECT_GE(run.ads().stripTop(), 608);  // the lower copy ends at 608
    run.ads().showInterstitial();
    EXPECT_FALSE(run.ads().cardOpen());
    // A tap on the strip opens its game and never reaches the play screen.
    const int misses = run.g().grid.get(2, 6);
    run.h->tap(240, 935);
    EXPECT_EQ(run.h->links.opened.size(), 1u);
    EXPECT_EQ(run.g().grid.get(2, 6), misses);
}

// A new game opens level 1 under the tutorial, which dims the whole screen: the strip lies under
// its backdrop and takes no tap until the tutorial ends.
TEST(HouseAds, TheTutorialDimsTheStripAndItsTapsOpenNothing) {
    RecordingRenderer screen;
    HouseRun run;
    run.options.renderer = &screen;
    run.h = std::make_unique<Harness>(run.options);
    ASSERT_TRUE(run.h->start());
    ASSERT_TRUE(run.h->runUntil(400, [&] { return run.h->screen() == "rStart"; }));
    ASSERT_EQ(run.g().tuto, 1);
    Instance* play = run.h->frontMost("oPlay");
    ASSERT_NE(play, nullptr);
    run.h->tap(play->x, play->y);
    ASSERT_TRUE(run.h->runUntil(120, [&] { return run.count("oTuto") == 1; }));
    ASSERT_TRUE(run.waitFor([&] { return run.ads().stripShown(); }));
    run.h->step();
    auto at = [&](const std::string& name) {
        for (size_t i = 0; i < screen.sprites.size(); ++i) {
            if (screen.sprites[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_GE(at("spr_more_play"), 0) << "the strip is drawn";
    EXPECT_LT(at("spr_more_play"), at("spr_backdrop")) << "and the backdrop over it";
    run.h->tap(240, 935);
    EXPECT_TRUE(run.h->links.opened.empty());
    EXPECT_EQ(run.count("oTuto"), 1);

    run.h->back();  // ends the tutorial as its play button does
    ASSERT_TRUE(run.h->runUntil(200, [&] { return run.g().play == 1; }));
    EXPECT_EQ(at("spr_backdrop"), -1);
    EXPECT_GE(at("spr_more_play"), 0);
    run.h->tap(240, 935);
    EXPECT_EQ(run.h->links.opened.size(), 1u);
}

TEST(HouseAds, ASettingTurnsThemOff) {
    HouseRun run;
    run.save.write("settings.ini", "[common]\nhouseAds=0\n");
    ASSERT_TRUE(run.h->start());
    EXPECT_EQ(run.h->game().ownAds, nullptr);
    EXPECT_EQ(run.h->game().platform.ads, &run.h->ads);
}

}  // namespace
}  // namespace dt::test
