// The tutorial: the first play screen of a new game, its two ways out, the help button's way in,
// and the pointers it shows.
#include <cmath>

#include "play/PlayTestSupport.h"
#include "play/oLupa.h"

namespace dt::test {
namespace {

// From a save folder with no save file to the tutorial over level 1, through the start
// screen's Play button, as a new player gets there.
void newGameToTutorial(PlayRun& run) {
    ASSERT_TRUE(run.h->start()) << run.h->error();
    ASSERT_TRUE(run.h->runUntil(400, [&] { return run.h->screen() == "rStart"; }));
    ASSERT_EQ(run.g().tuto, 1);
    Instance* play = run.first("oPlay");
    ASSERT_NE(play, nullptr);
    run.h->tap(play->x, play->y);
    ASSERT_TRUE(run.h->runUntil(10, [&] { return run.h->screen() == "rPlay"; }));
    run.h->step();
}

Point at(Instance* i) { return {i->x, i->y}; }
using Places = std::vector<std::pair<double, double>>;

TEST(Tutorial, ANewGameOpensLevelOneUnderTheTutorialAndNothingOnThePictureReacts) {
    PlayRun run;
    newGameToTutorial(run);
    EXPECT_EQ(run.g().level, 1);
    EXPECT_EQ(run.g().play, 99);
    EXPECT_EQ(run.g().back, 2);
    ASSERT_NE(oLupa::of(run.h->engine()), nullptr);
    EXPECT_EQ(oLupa::of(run.h->engine())->playable, 0);
    EXPECT_EQ(run.count("oShowLevel"), 0);
    EXPECT_EQ(run.count("oTrans"), 0);
    EXPECT_FALSE(run.h->audio.isPlaying("sound_background"));  // no music before it ends
    EXPECT_EQ(run.count("oTuto"), 1);
    EXPECT_EQ(run.count("oFondo"), 1);
    ASSERT_NE(run.first("oPlay2"), nullptr);
    EXPECT_EQ(run.first("oPlay2")->x, 240);
    EXPECT_EQ(run.first("oPlay2")->y, 86);
    Places markers, hands;
    for (Instance* m : run.h->engine().instances("oTutoHint")) markers.push_back({m->x, m->y});
    for (Instance* m : run.h->engine().instances("oHand")) hands.push_back({m->x, m->y});
    EXPECT_EQ(markers, (Places{{173, 181}, {173, 308}}));
    EXPECT_EQ(hands, (Places{{62, 428}, {390, 428}}));
    // The magnifier and hint buttons stand in front of the backdrop, the others behind it.
    const int backdrop = run.first("oFondo")->depth;
    EXPECT_LT(run.first("oLupa")->depth, backdrop);
    EXPECT_LT(run.first("oHint")->depth, backdrop);
    EXPECT_GT(run.first("oPlayOptions")->depth, backdrop);
    EXPECT_GT(run.first("oInf")->depth, backdrop);

    // Neither a find nor a miss, and the tools do nothing.
    run.tap(run.mark(1));
    run.tap(missPoint(run));
    for (const char* tool : {"oHint", "oLupa", "oPlayOptions", "oInf"}) run.tap(at(run.first(tool)));
    run.h->steps(10);
    EXPECT_EQ(run.count("o0"), 0);
    EXPECT_EQ(run.count("oX"), 0);
    EXPECT_EQ(run.g().lives, 3);
    EXPECT_EQ(run.g().play, 99);
    EXPECT_EQ(run.g().zoom, 0);
    EXPECT_FALSE(run.h->engine().dialogOpen());
    // The hands stay through every touch: play is never 1 in the tutorial.
    EXPECT_EQ(run.count("oHand"), 2);
}

// The tutorial's two ways out end it alike: "tuto" saved as 0, a normal start with the banner
// and the music, and level 1 playable.
enum class WayOut { PlayButton, BackKey };
class TutorialEnd : public ::testing::TestWithParam<WayOut> {};

TEST_P(TutorialEnd, StartsTheLevelNormallyAndForGood) {
    PlayRun run;
    newGameToTutorial(run);
    if (GetParam() == WayOut::PlayButton) {
        run.tap(at(run.first("oPlay2")));
        run.h->step();  // the action runs one frame after the release
    } else {
        run.h->back();
        run.h->step();
    }
    EXPECT_EQ(run.g().tuto, 0);
    EXPECT_EQ(run.saved("tuto"), "0");
    EXPECT_EQ(run.g().back, 0);
    EXPECT_EQ(run.count("oTuto"), 0);
    EXPECT_EQ(run.count("oHand"), 0);
    EXPECT_EQ(run.count("oShowLevel"), 1);
    EXPECT_TRUE(run.h->audio.isPlaying("sound_background"));
    run.waitForPlay();
    run.tap(run.mark(1));
    run.h->step();
    EXPECT_EQ(run.g().cell(1, kRowFound1), 1);
    EXPECT_EQ(run.g().ok, 1);

    // The next launch starts without the tutorial.
    run.h.reset();
    run.h = std::make_unique<Harness>(run.options);
    ASSERT_TRUE(run.h->start());
    ASSERT_TRUE(run.h->runUntil(400, [&] { return run.h->screen() == "rStart"; }));
    EXPECT_EQ(run.g().tuto, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialEnd, ::testing::Values(WayOut::PlayButton, WayOut::BackKey),
                         [](const auto& info) {
                             return info.param == WayOut::PlayButton ? "PlayButton" : "BackKey";
                         });

TEST(Tutorial, AnyReleasePulsesThePlayButtonTwiceWithoutRestartingARunningPulse) {
    PlayRun run;
    newGameToTutorial(run);
    Instance* play2 = run.first("oPlay2");
    run.tap(missPoint(run));
    std::vector<double> scales;
    for (int i = 0; i < 9; ++i) {
        if (i == 3) run.h->release(10, 700);  // a release during the pulse changes nothing
        run.h->step();
        scales.push_back(std::round(play2->xscale * 100) / 100);
    }
    EXPECT_EQ(scales, (std::vector<double>{1.06, 1.12, 1.06, 1, 1.06, 1.12, 1.06, 1, 1}));
}

TEST(Tutorial, TheZoomPointerBlinksTenFramesInForty) {
    PlayRun run;
    newGameToTutorial(run);
    // The controller is made on the set-up frame; count the frames from there.
    std::string shown;
    Places places;
    for (int f = 2; f <= 80; ++f) {
        run.h->step();
        shown += run.count("oTutoZoom") ? '#' : '.';
        for (Instance* p : run.h->engine().instances("oTutoZoom")) places.push_back({p->x, p->y});
    }
    // Made 30 frames after the controller, gone 10 frames later, back after 30 more.
    const size_t on = shown.find('#');
    ASSERT_NE(on, std::string::npos);
    EXPECT_EQ(shown.substr(on, 41), std::string(10, '#') + std::string(30, '.') + "#");
    const Places expected(places.size(), {253, 167});
    EXPECT_EQ(places, expected);
}

TEST(Tutorial, SpeaksThePlayersLanguage) {
    PlayRun run(OsType::Android, "de");
    newGameToTutorial(run);
    EXPECT_EQ(run.first("oPlay2")->frame, 3);
    EXPECT_EQ(run.first("oTuto")->frame, 3);
}

}  // namespace
}  // namespace dt::test
