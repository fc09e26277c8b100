// The magnifier: both copies at twice the size, panned together by a held finger, with taps
// on the magnified pictures judged at the photo point under the finger.
#include <algorithm>

#include "play/PlayTestSupport.h"
#include "play/oLupa.h"
#include "play/oView.h"

namespace dt::test {
namespace {

constexpr int kHold = oView::kHoldFrames;

class Magnified : public PlayRun {
public:
    oLupa& lupa() { return *oLupa::of(h->engine()); }
    void toggle() { h->tap(lupa().x, lupa().y); }
    const RectF& region(int view) { return h->engine().view(view).transform.region; }
    bool viewsShown() { return h->engine().view(0).visible && h->engine().view(1).visible; }
    // The magnifier's whole state, switched on or off (with the back-key mode it leaves).
    void expectSwitched(bool on, int back = -1) {
        EXPECT_EQ(g().zoom, on ? 1 : 0);
        EXPECT_EQ(lupa().zoom, on ? 1 : 0);
        EXPECT_EQ(lupa().tf, on ? 1 : 0);
        EXPECT_EQ(lupa().frame, on ? 1 : 0);
        EXPECT_EQ(g().back, back >= 0 ? back : on ? 30 : 0);
        EXPECT_EQ(viewsShown(), on);
        EXPECT_EQ(count("oView"), on ? 1 : 0);
        EXPECT_EQ(count("oBarra"), on ? 3 : 0);
    }
    int clicks() {
        int n = 0;
        for (const std::string& line : h->trace.lines()) n += line.ends_with(" sound sound_button");
        return n;
    }

    // Where the views show a point of the photo now.
    Point shown(Point p) {
        const ViewTransform& v = h->engine().view(p.y >= 312 ? 1 : 0).transform;
        return {v.port.x + (p.x - v.region.x) * v.port.w / v.region.w,
                v.port.y + (p.y - v.region.y) * v.port.h / v.region.h};
    }
    // A finger pressed at `from`, held `hold` frames, slid to `to` and lifted there.
    void drag(Point from, Point to, int hold = kHold) {
        h->press(from.x, from.y);
        h->step();
        h->steps(hold);
        h->move(to.x, to.y);
        h->step();
        h->release(to.x, to.y);
        h->step();
    }
    // Drags the views so that the photo point p lies as near their middle as the edges allow.
    void panTo(Point p) {
        const RectF& r = region(p.y >= 312 ? 1 : 0);
        const double top = p.y >= 312 ? 312 : 8;
        const double wantX = std::clamp(p.x - 120, 0.0, 240.0);
        const double wantY = std::clamp(p.y - 74, top, top + 148);
        const Point from{240, 200};
        drag(from, {from.x - (wantX - r.x), from.y - (wantY - r.y)});
    }
};

TEST(Magnifier, SwitchesOnWithViewsBarsAndHandAndOffAgainKeepingThePan) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    ASSERT_EQ(run.g().firstzoom, 1);
    EXPECT_FALSE(run.viewsShown());
    EXPECT_EQ(run.g().offsetY, 8);
    EXPECT_EQ(run.region(0).x, 0);
    EXPECT_EQ(run.region(0).y, 8);
    EXPECT_EQ(run.region(1).y, 312);
    EXPECT_EQ(run.region(0).w, 240);
    EXPECT_EQ(run.region(0).h, 148);

    run.toggle();
    run.expectSwitched(true);
    std::vector<double> bars;
    for (Instance* b : run.h->engine().instances("oBarra")) bars.push_back(b->y);
    EXPECT_EQ(bars, (std::vector<double>{0, 304, 608}));
    ASSERT_EQ(run.count("oHand2"), 1);
    EXPECT_EQ(run.first("oHand2")->x, 132);
    EXPECT_EQ(run.first("oHand2")->y, 350);
    EXPECT_EQ(run.g().firstzoom, 0);
    EXPECT_EQ(run.saved("firstzoom"), "0");
    EXPECT_EQ(run.clicks(), 1);

    run.drag({300, 200}, {250, 150});
    EXPECT_EQ(run.count("oHand2"), 0);  // the held finger sent it away
    EXPECT_EQ(run.region(0).x, 50);
    EXPECT_EQ(run.region(0).y, 58);

    run.toggle();
    run.expectSwitched(false);
    EXPECT_EQ(run.g().play, 1);
    EXPECT_EQ(run.clicks(), 2);

    run.toggle();  // on again: the pan is where it was, and the hand is not shown again
    EXPECT_TRUE(run.viewsShown());
    EXPECT_EQ(run.region(0).x, 50);
    EXPECT_EQ(run.region(1).y, 58 + 304);
    EXPECT_EQ(run.count("oHand2"), 0);
    EXPECT_EQ(run.saves(), std::vector<std::string>{"firstzoom"});

    run.enterAndPlay(1);  // a new play screen starts off, at the top-left quarter
    EXPECT_EQ(run.g().zoom, 0);
    EXPECT_FALSE(run.viewsShown());
    EXPECT_EQ(run.region(0).x, 0);
    EXPECT_EQ(run.region(0).y, 8);
}

// Whether the magnifier, panned to photo point p, shows it more than 28 px from p: a tap there
// without the magnifier would lie elsewhere on the photo.
bool shownElsewhere(Magnified& run, Point p) {
    run.panTo(p);
    const Point at = run.shown(p);
    return std::abs(at.x - p.x) > 28 || std::abs(at.y - p.y) > 28;
}

// The first level after the tutorial none of whose marks, in either copy, the magnifier shows
// where the plain copy has it (the marks move whenever the levels are made again).
int levelWithEveryMarkShownElsewhere() {
    for (int level = 3; level <= 30; ++level) {
        Magnified run;
        run.toStart();
        run.enterAndPlay(level);
        run.toggle();
        bool every = true;
        for (int d = 1; d <= 5; ++d)
            for (bool upper : {true, false}) every = every && shownElsewhere(run, run.mark(d, upper));
        if (every) return level;
    }
    return 0;
}

// Every difference of such a level, in both copies, found by a short tap on its magnified
// picture.
TEST(Magnifier, AShortTapOnAMagnifiedPictureFindsTheDifferenceUnderTheFinger) {
    const int level = levelWithEveryMarkShownElsewhere();
    ASSERT_NE(level, 0) << "no level of 3 to 30 has every mark away from its magnified place";
    for (bool upper : {true, false}) {
        Magnified run;
        run.toStart();
        run.enterAndPlay(level);
        run.toggle();
        for (int d = 1; d <= 5; ++d) {
            SCOPED_TRACE(testing::Message() << "level " << level << " difference " << d
                                            << (upper ? " upper" : " lower"));
            const Point p = run.mark(d, upper);
            ASSERT_TRUE(shownElsewhere(run, p));
            const Point at = run.shown(p);
            ASSERT_GE(at.y, upper ? 8 : 312);
            ASSERT_LT(at.y, upper ? 304 : 608);
            run.tapAndSettle(at);
            EXPECT_EQ(run.g().cell(level, oTrue::foundRow(d)), 1);
            EXPECT_EQ(run.g().lives, 3);
        }
        EXPECT_EQ(run.events("Win"), std::vector<std::string>{std::to_string(level)});
    }
}

TEST(Magnifier, AShortTapBesideTheDifferencesMissesAtThePhotoPointUnderTheFinger) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(2);
    run.toggle();
    const Point miss = missPoint(run, false);
    run.panTo(miss);
    run.tap(run.shown(miss));
    EXPECT_EQ(run.g().lives, 2);
    ASSERT_EQ(run.count("oX"), 2);
    std::vector<Instance*> crosses = run.h->engine().instances("oX");
    EXPECT_EQ(crosses[0]->x, miss.x);
    EXPECT_EQ(crosses[0]->y, miss.y);
    EXPECT_EQ(crosses[1]->y, miss.y - 304);
}

// A press held 0.2 s is a drag: whether it ends on a difference or beside one, it counts
// nothing; one frame shorter it is still a tap.
TEST(Magnifier, APressHeldForTheHoldTimeIsADragThatNeitherFindsNorMisses) {
    struct Case {
        const char* name;
        bool onMark;
        int hold;
        int found, lives;
    };
    for (const Case& c : {Case{"held on a mark", true, kHold, 0, 3},
                          Case{"held beside", false, kHold, 0, 3},
                          Case{"long held on a mark", true, 100, 0, 3},
                          Case{"short on a mark", true, kHold - 1, 1, 3},
                          Case{"short beside", false, kHold - 1, 0, 2}}) {
        SCOPED_TRACE(c.name);
        Magnified run;
        run.toStart();
        run.enterAndPlay(1);
        run.toggle();
        const Point p = c.onMark ? run.mark(1) : missPoint(run);
        run.panTo(p);
        const Point at = run.shown(p);
        run.h->press(at.x, at.y);
        run.h->step();
        run.h->steps(c.hold - 1);  // the release comes on frame `hold` after the press
        if (c.hold > kHold) {
            EXPECT_EQ(run.g().play, 0);
        }
        run.h->release(at.x, at.y);
        run.h->step();
        EXPECT_EQ(run.g().cell(1, kRowFound1), c.found);
        EXPECT_EQ(run.g().lives, c.lives);
        run.h->steps(14);
        EXPECT_EQ(run.g().play, 1);
    }
}

// A flick shorter than the hold time is a drag too once the finger slides further than a
// tap's wobble: it pans and neither finds nor misses where it is lifted; a wobble is a tap.
TEST(Magnifier, AQuickSlideIsADragAndAWobbleIsStillATap) {
    struct Case {
        const char* name;
        bool onMark;
        double slide;  // how far the finger goes, in screen units, over three frames
        int found, lives;
    };
    for (const Case& c : {Case{"flick ending on a mark", true, 60, 0, 3},
                          Case{"flick ending beside", false, 60, 0, 3},
                          Case{"wobble on a mark", true, 6, 1, 3},
                          Case{"wobble beside", false, 6, 0, 2}}) {
        SCOPED_TRACE(c.name);
        Magnified run;
        run.toStart();
        run.enterAndPlay(1);
        run.toggle();
        const Point p = c.onMark ? run.mark(1) : missPoint(run);
        run.panTo(p);
        const Point at = run.shown(p);
        const RectF before = run.region(0);
        // The finger starts `slide` units to the right and ends on the point, within the hold.
        run.h->press(at.x + c.slide, at.y);
        run.h->step();
        for (int k = 2; k >= 0; --k) {
            run.h->move(at.x + c.slide * k / 3, at.y);
            run.h->step();
        }
        run.h->release(at.x, at.y);
        run.h->step();
        EXPECT_EQ(run.g().cell(1, kRowFound1), c.found);
        EXPECT_EQ(run.g().lives, c.lives);
        // It pans all the same, the views following the finger.
        EXPECT_EQ(run.region(0).x, std::clamp(before.x + c.slide, 0.0, 240.0));
        run.h->steps(14);
        EXPECT_EQ(run.g().play, 1);
    }
}

// However far the finger goes, each view stops at its photo's edges, and the two always
// show the same part of the photograph.
TEST(Magnifier, PanningStopsAtTheEdgesAndKeepsBothViewsTogether) {
    struct Case {
        bool fromCorner;  // start from the bottom-right corner rather than the top-left
        Point to;
        double x, y;
    };
    for (const Case& c : {Case{false, {0, 0}, 240, 156},
                          Case{false, {-2000, -2000}, 240, 156},  // off the window
                          Case{true, {480, 600}, 0, 8},
                          Case{true, {5000, 300}, 0, 156},
                          Case{true, {240, 5000}, 240, 156}}) {  // below the button row
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        Magnified run;
        run.toStart();
        run.enterAndPlay(1);
        run.toggle();
        if (c.fromCorner) run.drag({470, 300}, {0, 0});
        run.drag({240, 300}, c.to);
        EXPECT_EQ(run.region(0).x, c.x);
        EXPECT_EQ(run.region(0).y, c.y);
        EXPECT_EQ(run.region(1).x, run.region(0).x);
        EXPECT_EQ(run.region(1).y, run.region(0).y + 304);
        EXPECT_EQ(run.g().lives, 3);
        EXPECT_EQ(run.g().play, 1);
    }
}

TEST(Magnifier, APressOnTheButtonRowPansOnlyOnceTheFingerIsOverThePhotos) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    run.toggle();
    run.h->press(240, 700);
    run.h->step();
    run.h->move(200, 650);
    run.h->step();
    EXPECT_EQ(run.region(0).x, 0);
    EXPECT_EQ(run.region(0).y, 8);
    run.h->move(140, 600);  // over the lower photo: measured from the press point
    run.h->step();
    EXPECT_EQ(run.region(0).x, 100);
    EXPECT_EQ(run.region(0).y, 108);
    run.h->release(140, 600);
    run.h->step();
    EXPECT_EQ(run.g().play, 1);
}

TEST(Magnifier, BackKeySwitchesOffAFrameLaterWithoutAClickButNotDuringAHeldPress) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    run.toggle();
    const int clicks = run.clicks();

    run.h->press(240, 200);  // held until the press is a drag: the back key does nothing
    run.h->steps(kHold + 1);
    ASSERT_EQ(run.g().play, 0);
    run.h->back();
    run.h->steps(3);
    EXPECT_EQ(run.g().zoom, 1);
    EXPECT_TRUE(run.viewsShown());
    EXPECT_EQ(run.h->screen(), "rPlay");
    run.h->release(240, 200);
    run.h->step();
    EXPECT_EQ(run.g().play, 1);

    run.h->back();
    run.h->step();
    EXPECT_EQ(run.g().zoom, 1);  // one frame later
    run.h->step();
    run.expectSwitched(false);
    EXPECT_EQ(run.g().play, 1);
    EXPECT_EQ(run.clicks(), clicks);
    EXPECT_EQ(run.h->screen(), "rPlay");

    run.h->back();  // now mode 0: the back key leaves the level
    run.h->steps(2);
    EXPECT_EQ(run.h->screen(), "rStart");
}

// What the options panel does on opening: everything off and not playable, the pan kept.
TEST(Magnifier, ThePanelsResetSwitchesOffAndKeepsThePan) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    run.toggle();
    run.drag({300, 200}, {250, 150});
    run.lupa().resetForPanel();
    run.g().play = 5;  // the panel is open
    run.g().back = 1;
    run.h->step();
    run.expectSwitched(false, 1);
    EXPECT_EQ(run.lupa().playable, 0);
    EXPECT_EQ(run.lupa().go, 0);
    EXPECT_EQ(run.region(0).x, 50);
    EXPECT_EQ(run.region(1).y, 58 + 304);
    run.toggle();
    EXPECT_EQ(run.g().zoom, 0);
    run.g().play = 1;  // closed by the back key: the magnifier stays not playable
    run.g().back = 0;
    run.toggle();
    run.expectSwitched(true);
    EXPECT_EQ(run.region(0).x, 50);
}

// The back key's switch-off comes a frame later; a panel opening or a level ending in that
// frame must not have it switch the views back on.
TEST(Magnifier, APendingBackKeySwitchOffIsDroppedByThePanelAndTheLevelEnd) {
    for (bool panel : {true, false}) {
        SCOPED_TRACE(panel ? "panel" : "level end");
        Magnified run;
        run.toStart();
        run.enterAndPlay(1);
        run.toggle();
        run.h->back();
        run.h->step();
        if (panel) {
            run.lupa().resetForPanel();
        } else {
            run.lupa().levelEnded();
        }
        run.h->steps(3);
        EXPECT_EQ(run.lupa().zoom, 0);
        EXPECT_FALSE(run.viewsShown());
    }
}

// While the magnifier is on, a press held on the hint button becomes a drag and gives no
// hint; a short tap gives one, and its pulses show in the views with the photo.
TEST(Magnifier, AHeldPressOnTheHintButtonGivesNoHintAndATapDoes) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    run.toggle();
    Instance* hint = run.first("oHint");
    ASSERT_NE(hint, nullptr);
    const int left = run.g().help;
    run.h->press(hint->x, hint->y);
    run.h->steps(kHold + 1);
    run.h->release(hint->x, hint->y);
    run.h->step();
    EXPECT_EQ(run.g().help, left);
    EXPECT_EQ(run.count("oHint2"), 0);
    EXPECT_EQ(run.g().play, 1);

    run.h->tap(hint->x, hint->y);
    EXPECT_EQ(run.g().help, left - 1);
    EXPECT_EQ(run.count("oHint2"), 2);
    EXPECT_TRUE(run.viewsShown());
}

TEST(Magnifier, CannotBeSwitchedDuringTheBannerButCanWhileAFindIsCounted) {
    Magnified run;
    run.toStart();
    run.enter(1);
    run.h->steps(3);
    ASSERT_EQ(run.count("oShowLevel"), 1);
    EXPECT_EQ(run.lupa().playable, 0);
    run.toggle();  // its release also ends the banner
    EXPECT_EQ(run.g().zoom, 0);
    run.waitForPlay();
    EXPECT_EQ(run.lupa().playable, 1);

    run.tap(run.mark(1));
    run.h->step();
    ASSERT_EQ(run.g().play, 2);  // the 88 points are being counted
    run.toggle();
    EXPECT_EQ(run.g().zoom, 1);
}

TEST(Magnifier, TheLevelEndHidesTheViewsButKeepsTheBarsAndTheOnLook) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Magnified run;
        run.toStart();
        run.enterAndPlay(4);
        run.toggle();
        if (won) {
            for (int d = 1; d <= 5; ++d) {
                run.panTo(run.mark(d));
                run.tapAndSettle(run.shown(run.mark(d)));
            }
        } else {
            const Point miss = missPoint(run);
            run.panTo(miss);
            for (int i = 0; i < 3; ++i) run.tap(run.shown(miss));
        }
        run.h->step();
        ASSERT_EQ(run.g().back, 99);
        EXPECT_EQ(run.g().win, won ? 1 : 0);
        EXPECT_EQ(run.lupa().zoom, 0);
        EXPECT_EQ(run.lupa().playable, 0);
        EXPECT_FALSE(run.viewsShown());
        EXPECT_EQ(run.count("oView"), 0);
        EXPECT_EQ(run.g().zoom, 1);
        EXPECT_EQ(run.count("oBarra"), 3);
        EXPECT_EQ(run.lupa().frame, 1);
        EXPECT_EQ(run.g().play, 0);  // no drag handler is left to set it back
        run.toggle();
        run.h->back();
        run.h->steps(2);
        EXPECT_EQ(run.g().zoom, 1);
        EXPECT_FALSE(run.viewsShown());
        EXPECT_EQ(run.g().play, 0);
    }
}

TEST(Magnifier, TheHandSweepsBetweenItsTwoTurningPoints) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    run.toggle();
    Instance* hand = run.first("oHand2");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->xscale, 0.5);
    EXPECT_EQ(hand->frame, 1);
    double lo = hand->x, hi = hand->x;
    for (int i = 0; i < 200; ++i) {
        run.h->step();
        lo = std::min(lo, hand->x);
        hi = std::max(hi, hand->x);
    }
    EXPECT_EQ(lo, 72);
    EXPECT_EQ(hi, 132);
}

// A press and its release in one frame (a quick mouse click) is a tap, not a hold that
// blocks play.
TEST(Magnifier, APressAndReleaseInOneFrameLeavesPlayOn) {
    Magnified run;
    run.toStart();
    run.enterAndPlay(1);
    run.toggle();
    const Point p = missPoint(run);
    run.h->press(p.x, p.y);
    run.h->release(p.x, p.y);
    run.h->step();
    run.h->steps(kHold + 5);
    EXPECT_EQ(run.g().play, 1);
    EXPECT_EQ(run.g().lives, 2);
}

TEST(MagnifierPan, RawMovementIsConvertedToScreenUnits) {
    struct Case {
        double rawDelta, scale, units;
    };
    for (const Case& c : {Case{100, 1, 100}, Case{100, 2, 50}, Case{-90, 1.5, -60},
                          Case{30, 0.5, 60}, Case{40, 0, 40}}) {
        Touch t;
        t.rawScale = c.scale;
        EXPECT_DOUBLE_EQ(oView::toScreenUnits(c.rawDelta, t), c.units) << c.scale;
    }
}

}  // namespace
}  // namespace dt::test
