// The behaviour every push button shares, seen on the start screen.
#include "play/PlayTestSupport.h"
#include "screens/obj_back.h"

namespace dt::test {
namespace {

// Each test finds a button on the start screen, sends it pointer events and reads the result from
// its scale, the current screen, the sounds played or the game state. A press inside the button's
// central box arms and shrinks it, and only a release while it is still armed acts. Frames are
// stepped between events so that the button sees each one, and after the release because the
// action can come some frames later.
TEST(Button, PressSlideOffAndReleaseElsewhereDoesNothing) {
    PlayRun run;
    run.toStart();
    Instance* levels = run.first("oLevels");
    run.h->press(levels->x, levels->y);
    run.h->step();
    EXPECT_DOUBLE_EQ(levels->xscale, 0.9);
    run.h->move(levels->x, levels->y + 200);
    run.h->step();
    EXPECT_DOUBLE_EQ(levels->xscale, 1);
    run.h->move(levels->x, levels->y);  // back on: not armed again
    run.h->step();
    run.h->release(levels->x, levels->y);
    // Five frames are as long as the play button's delay, so an action started by mistake would
    // show by now.
    run.h->steps(5);
    EXPECT_EQ(run.h->screen(), "rStart");
    EXPECT_TRUE(run.h->audio.played.empty());
}

TEST(Button, PressOnTheRimOutsideTheCentralBoxDoesNotArm) {
    PlayRun run;
    run.toStart();
    Instance* levels = run.first("oLevels");
    // The box reaches 45% of the picture's width right of the centre, the picture 50%.
    const double rim = 0.475 * levels->spriteInfo()->width;
    // 0.475 lies between the two limits: on a picture 200 wide the press lands 95 from the centre,
    // past the box's edge at 90 but inside the picture's at 100.
    run.h->press(levels->x + rim, levels->y);
    run.h->step();
    EXPECT_DOUBLE_EQ(levels->xscale, 1);
    run.h->release(levels->x + rim, levels->y);
    run.h->steps(5);
    EXPECT_EQ(run.h->screen(), "rStart");
}

TEST(Button, ReleaseWithoutAPressOverTheButtonDoesNothing) {
    PlayRun run;
    run.toStart();
    Instance* levels = run.first("oLevels");
    run.h->press(levels->x, levels->y + 200);
    run.h->step();
    // The finger is already down when it reaches the button, and only a press that begins there
    // arms it.
    run.h->move(levels->x, levels->y);
    run.h->step();
    run.h->release(levels->x, levels->y);
    run.h->steps(5);
    EXPECT_EQ(run.h->screen(), "rStart");
}

struct ClickCase {
    const char* button;
    const char* screen;
    int sonido;
};
inline void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.button << " sonido " << c.sonido;
}

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, OpensItsScreenAndClicksWhenSoundIsOn) {
    const ClickCase c = GetParam();
    PlayRun run;
    run.toStart();
    run.g().sonido = c.sonido;
    run.g().level = 20;
    Instance* b = run.first(c.button);
    ASSERT_NE(b, nullptr);
    run.h->tap(b->x, b->y);
    // Buttons differ in their delay and the play button needs five frames, so the test waits for
    // the screen, up to ten.
    ASSERT_TRUE(run.h->runUntil(10, [&] { return run.h->screen() == c.screen; }));
    // The list is checked for being empty first, as front() on an empty vector is undefined. The
    // click must be the first sound, whatever the new screen plays after it.
    const bool clicked =
        !run.h->audio.played.empty() && run.h->audio.played.front() == "sound_button";
    EXPECT_EQ(clicked, c.sonido == 1);
}

INSTANTIATE_TEST_SUITE_P(
    StartScreen, ButtonClick,
    ::testing::Values(ClickCase{"oLevels", "rLevel", 1}, ClickCase{"oLevels", "rLevel", 0},
                      ClickCase{"oOptions", "rOption", 1}, ClickCase{"oStats", "rStat", 1},
                      ClickCase{"oMore", "rMore", 0}, ClickCase{"oPlay", "rPlay", 1}));

TEST(Button, LevelsOpensTheLevelSelectAtThePageOfTheCurrentLevel) {
    PlayRun run;
    run.toStart();
    // Set before the tap, because the page follows from it: level 17 gives page 3.
    run.g().level = 17;
    Instance* b = run.first("oLevels");
    run.h->tap(b->x, b->y);
    run.h->steps(2);
    EXPECT_EQ(run.g().pantallas, 3);
    EXPECT_EQ(run.g().mouse, 1);
}

TEST(Button, PlayWaitsFiveFramesAndShowsTheLabelOfTheLanguage) {
    PlayRun run(OsType::Android, "de");
    run.toStart();
    Instance* play = run.first("oPlay");
    EXPECT_EQ(play->frame, 3);
    run.h->tap(play->x, play->y);
    // Four frames and then one more pin the delay from both sides: a change on the fourth frame or
    // the sixth would fail.
    run.h->steps(4);
    EXPECT_EQ(run.h->screen(), "rStart");
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rPlay");
}

TEST(Button, BackButtonOnTheStartScreenHasItsExitLook) {
    PlayRun run;
    run.toStart();
    Instance* back = run.first("obj_back");
    EXPECT_EQ(back->frame, 1);
    EXPECT_DOUBLE_EQ(back->xscale, 0.9);
    EXPECT_DOUBLE_EQ(back->yscale, 0.72);
    EXPECT_DOUBLE_EQ(back->x, 50);
    EXPECT_DOUBLE_EQ(back->y, 50);
    run.h->press(back->x, back->y);
    run.h->step();
    // The press multiplies the button's own scale instead of setting it to 0.9: 0.9 x 0.9 = 0.81
    // across and 0.72 x 0.9 = 0.648 down. The tolerance absorbs the rounding of these products.
    EXPECT_NEAR(back->xscale, 0.81, 1e-9);
    EXPECT_NEAR(back->yscale, 0.648, 1e-9);
}

}  // namespace
}  // namespace dt::test
