// Hostile and broken feeds from a real server: nothing crashes, hangs the frame loop, grows
// without bound or opens anything; a feed that cannot load leaves the screen showing its
// loading indicator until the time-out.
#include "promo/PromoTestSupport.h"

namespace dt::test {
namespace {

// Builds a valid feed of n games named G0, G1 and so on, which share one link.
std::string manyGames(int n) {
    std::vector<std::string> games;
    for (int i = 0; i < n; ++i) games.push_back(feedGame("G" + std::to_string(i), "https://g.example/"));
    return feedDocument(games);
}

struct BadCase {
    const char* name;
    std::string base;      // the server's address below its root
    std::string document;  // the featured document at that address ("" when the route is special)
    bool loads;            // the featured game is drawn all the same
    size_t opens = 0;      // links handed to the system by a tap on its button
};
inline void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFeed : public ::testing::TestWithParam<BadCase> {};

// Serves one bad feed, opens the featured screen and follows one of two paths. A feed that loads
// must draw its button, and a tap there must lead on to the start screen, whether or not the link
// is opened. A feed that fails must stay on rPub until the time-out moves it on.
TEST_P(BadFeed, IsSafeAndOpensNothing) {
    const BadCase c = GetParam();
    PromoRun run(c.base, true);
    run.server.dir.write("notpicture.png", "<html>not a picture</html>");
    // An empty document means that the server's special route answers instead, so nothing is
    // written. This is why the EmptyBody row holds a single space: with an empty string its page
    // would not be created.
    if (!c.document.empty()) run.document(c.base + "daygame2.html", c.document);
    run.toPub();
    const bool drawn = run.waitFor([&] { return run.h->engine().count("oGplay") == 1; }, 150);
    EXPECT_EQ(drawn, c.loads);
    // Taken on both paths, so the broken names and the loading indicator are really drawn.
    EXPECT_TRUE(run.h->shot(run.save.file("shot.png")));
    if (c.loads) {
        EXPECT_LE(run.day()->list.gameCount, FeedList::kMaxEntries);
        run.h->tap(240, 530);
        run.h->steps(3);
        EXPECT_EQ(run.h->screen(), "rStart");
        EXPECT_EQ(run.h->links.opened.size(), c.opens);
    } else {
        EXPECT_EQ(run.h->screen(), "rPub");
        EXPECT_TRUE(run.loadingShown());
        EXPECT_TRUE(run.h->runUntil(secondsToFrames(5), [&] { return run.h->screen() == "rStart"; }));
        EXPECT_TRUE(run.h->links.opened.empty());
    }
}

// A usable picture, so that the rows with a bad name or link fail or pass on that one point alone.
const std::string kSane = "pictures/neverball.png";

// UnequalGameCounts has two opening game tags and one closing tag, and is refused whole.
// TenThousandGames is cut to kMaxEntries and still loads. The invalid name holds a lead byte
// followed by a plain bracket, then two bytes that never occur in UTF-8. The last two rows leave
// opens at 0: their game is drawn, but a tap on it opens no link.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFeed,
    ::testing::Values(
        BadCase{"EmptyBody", "", " ", false},
        BadCase{"NoEnvelope", "", feedGame("A", "https://a.example/"), false},
        BadCase{"UnequalGameCounts", "",
                "<moreGames><game>" + feedGame("A", "https://a.example/") + "</moreGames>", false},
        BadCase{"TenThousandGames", "", manyGames(10000), true, 1},
        BadCase{"FiftyMegabyteBody", "big/", "", false},
        BadCase{"BodyThatNeverEnds", "endless/", "", false},
        BadCase{"RedirectLoop", "loop/", "", false},
        BadCase{"RedirectToAFile", "to-file/", "", false},
        BadCase{"PictureThatIsNotAPicture", "",
                feedDocument({feedGame("A", "https://a.example/", "notpicture.png")}), false},
        BadCase{"PictureClaimingSixtyThousandSquare", "",
                feedDocument({feedGame("A", "https://a.example/", "huge.png")}), false},
        BadCase{"InvalidUtf8InTheName", "",
                feedDocument({feedGame("Bad \xC3\x28 \xFF\xFE name", "https://a.example/", kSane)}), true, 1},
        BadCase{"NameOfTenThousandCharacters", "",
                feedDocument({feedGame(std::string(10000, 'W'), "https://a.example/", kSane)}), true, 1},
        BadCase{"JavascriptLink", "",
                feedDocument({feedGame("A", "javascript:alert(1)", kSane)}), true},
        BadCase{"FileLink", "", feedDocument({feedGame("A", "file:///etc/passwd", kSane)}), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the list screen, where each row has its own button. The third address has an allowed
// scheme but contains a line break, and is refused as well.
TEST(BadFeedLinks, RefusedLinksAreTracedAndNeverOpened) {
    PromoRun run;
    run.document("moregames.html",
                 feedDocument({feedGame("A", "javascript:alert(1)"), feedGame("B", "file:///etc/passwd"),
                               feedGame("C", "https://c.example/\nforged")}));
    run.toMore();
    // Rows are tapped by position, so the list must be organised first.
    ASSERT_TRUE(run.waitFor([&] { return run.more()->list.organized; }));
    for (int row = 0; row < 3; ++row) {
        double cx = 0, cy = 0;
        run.more()->buttonCentre(row, cx, cy);
        run.h->tap(cx, cy);
    }
    EXPECT_TRUE(run.h->links.opened.empty());
    // The line break is traced as %0A, which keeps one refused link to one record; written raw,
    // the text after it would look like a record of its own.
    EXPECT_EQ(run.traced("link"), (std::vector<std::string>{
                                      "link-refused javascript:alert(1)",
                                      "link-refused file:///etc/passwd",
                                      "link-refused https://c.example/%0Aforged"}));
}

}  // namespace
}  // namespace dt::test
