// The featured-game screen and the more-games list against a real promotion server.
#include "promo/PromoTestSupport.h"
#include "promo/oGplay.h"
#include "promo/oView2.h"

namespace dt::test {
namespace {

// A featured document with two games: the first is both drawn and opened.
TEST(FeaturedGame, DrawsAndOpensTheFirstGame) {
    PromoRun run;
    run.document("daygame2.html", feedDocument({feedGame("First", "https://first.example/"),
                                                feedGame("Second", "https://second.example/")}));
    run.toPub();
    ASSERT_TRUE(run.waitFor([&] { return run.h->engine().count("oGplay") == 1; }));
    EXPECT_FALSE(run.loadingShown());
    ASSERT_NE(run.day()->featured(), nullptr);
    EXPECT_EQ(run.day()->featured()->gameName, "First");
    Instance* button = run.h->engine().first("oGplay");
    EXPECT_EQ(button->x, 240);
    EXPECT_EQ(button->y, 530);
    run.h->tap(240, 530);
    run.h->steps(3);
    EXPECT_EQ(run.h->links.opened, std::vector<std::string>{"https://first.example/"});
    EXPECT_EQ(run.traced("link "), std::vector<std::string>{"link https://first.example/"});
    EXPECT_EQ(run.h->screen(), "rStart");
}

struct ReleaseCase {
    const char* name;
    double x, y;
    bool leaves, pulses;
};
inline void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class FeaturedRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(FeaturedRelease, LeavesByTheCornerAndPulsesTheButtonFromThePicture) {
    const ReleaseCase c = GetParam();
    PromoRun run;
    run.document("daygame2.html", feedDocument({feedGame("First", "https://first.example/")}));
    run.toPub();
    ASSERT_TRUE(run.waitFor([&] { return run.h->engine().count("oGplay") == 1; }));
    run.h->tap(c.x, c.y);
    run.h->step();
    EXPECT_EQ(run.h->screen() == "rStart", c.leaves);
    if (!c.leaves) {
        auto* button = static_cast<oGplay*>(run.h->engine().first("oGplay"));
        EXPECT_EQ(button->pulses > 0, c.pulses);
        EXPECT_TRUE(run.h->links.opened.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FeaturedRelease,
    ::testing::Values(ReleaseCase{"ExitCorner", 30, 30, true, false},
                      ReleaseCase{"RightOfTheCorner", 70, 30, false, false},
                      ReleaseCase{"AtSeventyExactly", 200, 70, false, false},
                      ReleaseCase{"JustBelowSeventy", 200, 71, false, true},
                      ReleaseCase{"PictureArea", 50, 499, false, true},
                      ReleaseCase{"BelowThePictureArea", 50, 500, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeaturedGame, OfThisGameItselfLeavesForTheStartScreen) {
    PromoRun run;
    run.document("daygame2.html", feedDocument({feedGame("Double Take", "https://dt.example/")}));
    run.toPub();
    EXPECT_TRUE(run.waitFor([&] { return run.h->screen() == "rStart"; }, 200));
    EXPECT_TRUE(run.h->links.opened.empty());
}

// Seven games, the fourth being this game: six rows in feed order.
struct MoreRun : PromoRun {
    explicit MoreRun(int games = 7) {
        std::vector<std::string> list;
        for (int i = 0; i < games; ++i) {
            std::string n = std::to_string(i);
            list.push_back(i == 3 ? feedGame("Double Take", "https://dt.example/")
                                  : feedGame("G" + n, "https://g" + n + ".example/"));
        }
        document("moregames.html", feedDocument(list));
        toMore();
    }
    bool loaded() {
        return waitFor([&] { return more()->list.organized && h->engine().count("oView2") == 1; });
    }
    void tapButton(int row) {
        double cx = 0, cy = 0;
        more()->buttonCentre(row, cx, cy);
        h->tap(cx, cy - view()->top);
    }
    void drag(double x, double fromY, double toY) {
        h->press(x, fromY);
        h->step();
        for (int k = 1; k <= 10; ++k) {
            h->move(x, fromY + (toY - fromY) * k / 10);
            h->step();
        }
        h->release(x, toY);
        h->step();
    }
    oView2* view() { return h->engine().first<oView2>(); }
};

TEST(MoreGames, ListsEveryGameButThisOneInFeedOrder) {
    MoreRun run;
    ASSERT_TRUE(run.loaded());
    EXPECT_FALSE(run.loadingShown());
    std::vector<std::string> names;
    for (const FeedEntry& e : run.more()->list.entries) names.push_back(e.gameName);
    EXPECT_EQ(names, (std::vector<std::string>{"G0", "G1", "G2", "G4", "G5", "G6"}));
    EXPECT_EQ(run.h->g().back, 0);
}

TEST(MoreGames, APlayButtonOpensItsOwnLinkOnce) {
    MoreRun run;
    ASSERT_TRUE(run.loaded());
    run.tapButton(3);
    EXPECT_EQ(run.h->links.opened, std::vector<std::string>{"https://g4.example/"});
    EXPECT_EQ(run.h->screen(), "rMore");
}

// One release between two rows' buttons opened both links before; now only the nearer one.
TEST(MoreGames, AReleaseBetweenTwoRowsOpensOneLink) {
    MoreRun run;
    ASSERT_TRUE(run.loaded());
    double x = 0, y0 = 0, y1 = 0;
    run.more()->buttonCentre(0, x, y0);
    run.more()->buttonCentre(1, x, y1);
    run.h->tap(x, (y0 + y1) / 2 + 10);
    EXPECT_EQ(run.h->links.opened, std::vector<std::string>{"https://g1.example/"});
}

// The end of a scrolling drag opened the link under the finger before; now nothing.
TEST(MoreGames, TheReleaseThatEndsADragOpensNothing) {
    MoreRun run;
    ASSERT_TRUE(run.loaded());
    double x = 0, y2 = 0, y1 = 0;
    run.more()->buttonCentre(2, x, y2);
    run.more()->buttonCentre(1, x, y1);
    run.drag(x, y2, y1);
    EXPECT_TRUE(run.h->links.opened.empty());
    run.tapButton(1);  // and the next plain tap opens again
    EXPECT_EQ(run.h->links.opened.size(), 1u);
}

// The scroll reaches exactly the bottom of the last drawn row (not gameCount x 180 - 960).
TEST(MoreGames, ScrollsToTheBottomOfTheLastRowAndNoFurther) {
    MoreRun run;
    ASSERT_TRUE(run.loaded());
    run.drag(240, 900, 100);
    run.drag(240, 900, 100);
    run.drag(240, 900, 100);
    const double bottom = oMoreGames::kFirstBand + oMoreGames::kPitch * 6 - kScreenHeight;
    EXPECT_EQ(run.view()->top, bottom);
    run.tapButton(5);  // the last row, scrolled into reach
    EXPECT_EQ(run.h->links.opened, std::vector<std::string>{"https://g6.example/"});
    run.drag(240, 100, 900);
    run.drag(240, 100, 900);
    EXPECT_EQ(run.view()->top, 0);
}

TEST(MoreGames, AShortListDoesNotScroll) {
    MoreRun run(4);  // three rows once this game is left out
    ASSERT_TRUE(run.loaded());
    run.drag(240, 900, 100);
    EXPECT_EQ(run.view()->top, 0);
}

TEST(MoreGames, ANeverLoadingListLeavesAfterTenSeconds) {
    PromoRun run;  // no documents at all: 404
    run.toMore();
    EXPECT_TRUE(run.loadingShown());
    run.h->steps(secondsToFrames(10) - 2);
    EXPECT_EQ(run.h->screen(), "rMore");
    EXPECT_TRUE(run.h->runUntil(3, [&] { return run.h->screen() == "rStart"; }));
}

}  // namespace
}  // namespace dt::test

namespace dt::test {
namespace {

// With the settings as shipped, a new game's first launch with a network reads the bundled
// documents through the real HTTP client and shows their featured game.
TEST(BundledFeed, ShowsItsFeaturedGameAndListWithTheShippedSettings) {
    TempDir save;
    CurlHttp http(assetDir());
    HarnessOptions o;
    o.saveDir = save.path();
    o.assetDir = assetDir();
    o.network = true;
    o.http = &http;
    Harness h(o);
    ASSERT_TRUE(h.start()) << h.error();
    ASSERT_TRUE(h.runUntil(200, [&] { return h.screen() == "rPub"; }));
    auto wait = [&](auto pred) { return stepUntilAnswered(h, pred); };
    ASSERT_TRUE(wait([&] { return h.engine().count("oGplay") == 1; }));
    EXPECT_EQ(h.engine().first<oDayGame>()->featured()->gameName, "Hedgewars");  // daygame2.html
    h.engine().gotoScreen("rMore");
    h.step();
    ASSERT_TRUE(wait([&] { return h.engine().count("oView2") == 1; }));
    const FeedList& list = h.engine().first<oMoreGames>()->list;
    EXPECT_EQ(list.gameCount, 7);
    EXPECT_EQ(list.shown(), 6);  // this game's own entry left out
    for (const FeedEntry& e : list.entries) {
        EXPECT_NE(e.gameName, "Double Take");
        EXPECT_FALSE(e.gameImage.empty()) << e.gameName;
        EXPECT_TRUE(isSafeLink(e.gameURL)) << e.gameURL;
    }
}

}  // namespace
}  // namespace dt::test
