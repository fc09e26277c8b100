// The in-play options panel: what it freezes, its three ways of closing, the magnifier reset,
// its switches, help and menu buttons, and the count of a find that must not unfreeze it.
#include "play/PlayTestSupport.h"
#include "play/oLupa.h"
#include "play/oPlayOptions.h"

namespace dt::test {
namespace {

int clicks(PlayRun& run) {
    int n = 0;
    for (const std::string& s : run.h->audio.played) n += s == "sound_button";
    return n;
}

Point at(Instance* i) { return {i->x, i->y}; }

void tapKind(PlayRun& run, const char* kind) {
    Instance* i = run.first(kind);
    ASSERT_NE(i, nullptr) << kind;
    run.tap(at(i));
}

// The panel's objects in the order they were made, with their places.
std::vector<std::string> panelParts(PlayRun& run) {
    static const std::vector<std::string> kinds = {
        "obj_back", "oSound", "oSonidoT", "oMusic", "oMusicT", "oVibrate", "oVibrateT",
        "oHelp",    "oMenu",  "oCartel",  "oFondo"};
    std::vector<std::string> out;
    for (Instance* i : run.h->engine().instances()) {
        if (std::find(kinds.begin(), kinds.end(), i->kind()) == kinds.end()) continue;
        out.push_back(i->kind() + " " + std::to_string(int(i->x)) + "," + std::to_string(int(i->y)));
    }
    return out;
}

TEST(OptionsPanel, OpensOverThePlayingLevelAndFreezesIt) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapKind(run, "oPlayOptions");
    EXPECT_EQ(run.g().play, 5);
    EXPECT_EQ(run.g().back, 1);
    auto* options = oPlayOptions::of(run.h->engine());
    EXPECT_EQ(options->tf, 1);
    EXPECT_EQ(options->depth, -6);
    EXPECT_EQ(clicks(run), 1);
    EXPECT_EQ(panelParts(run),
              (std::vector<std::string>{"obj_back 35,35", "oSound 240,214", "oSonidoT 288,214",
                                        "oMusic 240,290", "oMusicT 288,290", "oVibrate 240,366",
                                        "oVibrateT 288,366", "oHelp 240,442", "oMenu 240,518",
                                        "oCartel 240,118", "oFondo 0,0"}));
    EXPECT_EQ(run.first("oCartel")->frame, 1);

    // Nothing on the level reacts: a tap on a mark under the title plate, one on a photo beside
    // the panel, the tools.
    run.tap(run.mark(1));
    run.tap({460, 590});
    for (const char* tool : {"oHint", "oLupa", "oInf"}) tapKind(run, tool);
    run.h->steps(10);
    EXPECT_EQ(run.count("o0"), 0);
    EXPECT_EQ(run.count("oX"), 0);
    EXPECT_EQ(run.count("oHint2"), 0);
    EXPECT_EQ(run.g().lives, 3);
    EXPECT_EQ(run.g().help, 3);
    EXPECT_EQ(run.g().zoom, 0);
    EXPECT_FALSE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.g().play, 5);
}

// The three ways of closing differ in their click, the button's armed flag and the magnifier.
struct CloseCase {
    const char* name;
    oPlayOptions::Close how;
    int clicks;        // clicks of the close itself
    int go;            // the options button's armed flag afterwards
    int lupaPlayable;  // the magnifier's permission afterwards
};

class PanelClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PanelClose, LeavesTheLevelPlayableAgain) {
    const CloseCase c = GetParam();
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapKind(run, "oPlayOptions");
    const int before = clicks(run);
    switch (c.how) {
        case oPlayOptions::Close::Button:
            tapKind(run, "oPlayOptions");
            break;
        case oPlayOptions::Close::BackButton:
            tapKind(run, "obj_back");
            run.h->step();  // its action runs one frame after the release
            break;
        case oPlayOptions::Close::BackKey: {
            // The back key while a finger holds the options button down: it stays armed.
            Instance* button = run.first("oPlayOptions");
            run.h->press(button->x, button->y);
            run.h->step();
            run.h->back();
            run.h->step();
            break;
        }
    }
    EXPECT_EQ(clicks(run) - before, c.clicks);
    EXPECT_TRUE(panelParts(run).empty());
    auto* options = oPlayOptions::of(run.h->engine());
    EXPECT_EQ(options->tf, 0);
    EXPECT_EQ(options->go, c.go);
    EXPECT_EQ(options->depth, -1);
    EXPECT_EQ(run.g().play, 1);
    EXPECT_EQ(run.g().back, 0);
    EXPECT_EQ(oLupa::of(run.h->engine())->playable, c.lupaPlayable);
    EXPECT_EQ(run.h->screen(), "rPlay");
    // The level plays on.
    run.h->release(10, 700);
    run.h->step();
    run.tap(run.mark(2));
    EXPECT_EQ(run.count("o0"), 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, PanelClose,
                         ::testing::Values(CloseCase{"Button", oPlayOptions::Close::Button, 1, 0, 1},
                                           CloseCase{"BackButton", oPlayOptions::Close::BackButton,
                                                     1, 0, 1},
                                           CloseCase{"BackKey", oPlayOptions::Close::BackKey, 0, 1,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsPanel, APressAnywhereOnTheButtonArmsItButOnlyTheBoxCloses) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapKind(run, "oPlayOptions");
    auto* options = oPlayOptions::of(run.h->engine());
    // The picture's left edge lies exactly 31 px left of the button: on the picture, outside
    // the box.
    const double rim = options->x - 31;
    run.h->press(rim, options->y);
    run.h->step();
    EXPECT_EQ(options->go, 1);
    run.h->release(rim, options->y);
    run.h->step();
    EXPECT_EQ(options->tf, 1);
    EXPECT_EQ(run.g().play, 5);
    tapKind(run, "oPlayOptions");
    EXPECT_EQ(options->tf, 0);
}

TEST(OptionsPanel, OpeningSwitchesTheMagnifierOffAndClosingLeavesItOff) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapKind(run, "oLupa");
    ASSERT_EQ(run.g().zoom, 1);
    ASSERT_GT(run.count("oView"), 0);
    tapKind(run, "oPlayOptions");
    oLupa* lupa = oLupa::of(run.h->engine());
    EXPECT_EQ(run.g().zoom, 0);
    EXPECT_EQ(lupa->zoom, 0);
    EXPECT_EQ(lupa->frame, 0);
    EXPECT_EQ(lupa->playable, 0);
    EXPECT_EQ(run.count("oView"), 0);
    EXPECT_EQ(run.count("oBarra"), 0);
    run.h->step();
    EXPECT_FALSE(run.h->engine().view(0).visible);
    tapKind(run, "oPlayOptions");
    run.h->step();
    EXPECT_EQ(run.g().zoom, 0);
    EXPECT_FALSE(run.h->engine().view(0).visible);
    // It switches on again by its own button.
    tapKind(run, "oLupa");
    EXPECT_EQ(run.g().zoom, 1);
}

TEST(OptionsPanel, ASwitchInItActsAndSavesAtOnce) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapKind(run, "oPlayOptions");
    EXPECT_EQ(run.first("oMusicT")->frame, 1);
    tapKind(run, "oMusic");
    EXPECT_EQ(run.g().musica, 0);
    EXPECT_EQ(run.saved("musica"), "0");
    EXPECT_EQ(run.h->audio.gains["sound_background"], 0);
    EXPECT_EQ(run.first("oMusicT")->frame, 0);
    tapKind(run, "oSound");
    EXPECT_EQ(run.g().sonido, 0);
    EXPECT_EQ(run.saved("sonido"), "0");
    // Reopened, the indicators show what was saved last.
    tapKind(run, "oPlayOptions");
    tapKind(run, "oPlayOptions");
    EXPECT_EQ(run.first("oMusicT")->frame, 0);
    EXPECT_EQ(run.first("oSonidoT")->frame, 0);
    EXPECT_EQ(run.first("oVibrateT")->frame, 1);
}

TEST(OptionsPanel, HelpShowsTheTutorialOverTheLevelWhichKeepsItsFindsAndLives) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    run.tapAndSettle(run.mark(1));
    run.tapAndSettle(run.mark(3, false));
    run.tap(missPoint(run));
    ASSERT_EQ(run.g().lives, 2);
    tapKind(run, "oPlayOptions");
    tapKind(run, "oHelp");
    ASSERT_TRUE(run.h->runUntil(5, [&] { return run.count("oTuto") == 1; }));
    EXPECT_EQ(run.g().tuto, 1);
    for (const std::string& keys : run.saves()) {
        EXPECT_EQ(keys.find("tuto"), std::string::npos);  // the help button's 1 is not saved
    }
    EXPECT_EQ(run.g().play, 99);
    EXPECT_EQ(run.g().back, 2);
    EXPECT_EQ(run.count("o0"), 4);
    EXPECT_EQ(run.g().lives, 2);
    EXPECT_TRUE(run.h->audio.isPlaying("sound_background"));  // the music plays on

    tapKind(run, "oPlay2");
    run.h->step();
    run.waitForPlay();
    EXPECT_EQ(run.count("o0"), 4);
    EXPECT_EQ(run.g().lives, 2);
    EXPECT_EQ(run.g().tuto, 0);
}

TEST(OptionsPanel, MenuLeadsToTheStartScreenWithTheMusicPlayingAndTheExitQuestionOnTheBackKey) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapKind(run, "oPlayOptions");
    tapKind(run, "oMenu");
    ASSERT_TRUE(run.h->runUntil(5, [&] { return run.h->screen() == "rStart"; }));
    EXPECT_EQ(run.g().back, 0);
    EXPECT_TRUE(run.h->audio.isPlaying("sound_background"));
    run.h->back();
    run.h->step();
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(), "Exit Game?");
}

TEST(OptionsPanel, TheButtonDoesNothingDuringTheBannerOrAfterTheLevelEnds) {
    PlayRun run;
    run.toStart();
    run.enter(1);
    run.h->steps(3);
    tapKind(run, "oPlayOptions");
    EXPECT_EQ(run.count("oSound"), 0);
    run.waitForPlay();
    for (int i = 0; i < 3; ++i) run.tap(missPoint(run));
    ASSERT_EQ(run.g().back, 99);
    tapKind(run, "oPlayOptions");
    EXPECT_EQ(run.count("oSound"), 0);
    EXPECT_EQ(run.g().play, 0);
}

// With the magnifier on, a press held long enough to be a drag is no tap on the hint or
// options button either.
TEST(OptionsPanel, AHeldPressWhileMagnifiedOpensNoPanelAndGivesNoHint) {
    for (const char* tool : {"oPlayOptions", "oHint"}) {
        SCOPED_TRACE(tool);
        PlayRun run;
        run.toStart();
        run.enterAndPlay(1);
        tapKind(run, "oLupa");
        ASSERT_EQ(run.g().zoom, 1);
        Instance* button = run.first(tool);
        run.h->press(button->x, button->y);
        run.h->steps(secondsToFrames(0.2) + 2);
        EXPECT_EQ(run.g().play, 0);
        run.h->release(button->x, button->y);
        run.h->step();
        EXPECT_EQ(run.g().play, 1);
        EXPECT_EQ(run.count("oSound"), 0);
        EXPECT_EQ(run.count("oHint2"), 0);
        EXPECT_EQ(run.g().help, 3);
    }
}

// A find, a tap on a photo during its count (which hands the level back at once) and the
// options button: the end of the count must leave the panel frozen.
TEST(OptionsPanel, TheEndOfAFindsCountDoesNotUnfreezeAPanelOpenedDuringIt) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    run.tap(run.mark(1));
    run.h->step();
    ASSERT_EQ(run.g().play, 2);
    run.tap(missPoint(run));  // costs nothing during the count and sets play 1
    ASSERT_EQ(run.g().play, 1);
    tapKind(run, "oPlayOptions");
    ASSERT_EQ(run.g().play, 5);
    run.h->steps(14);  // the count ends
    EXPECT_EQ(run.count("oScore1"), 0);
    EXPECT_EQ(run.g().play, 5);
    run.tap(run.mark(2));
    EXPECT_EQ(run.count("o0"), 2);
}

}  // namespace
}  // namespace dt::test
