// The frame loop: timers in frames, touch dispatch order, deferred requests, change of kind.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/fakes/Fakes.h"

namespace dt {
namespace {

// Records what happens to it in a log shared by a test's objects.
class Probe : public Instance {
public:
    static constexpr const char* kName = "Probe";
    // The kind is a parameter so that one class can be registered under a second kind, as the
    // changeKind test does.
    explicit Probe(std::vector<std::string>* log, const char* kind = kName)
        : Instance(kind), log_(log) {}
    void onCreate() override { note("create"); }
    void onScreenStart() override { note("start"); }
    void onTimer(int n) override { note("timer" + std::to_string(n)); }
    void onPress(const Touch&) override { note("press"); }
    void onRelease(const Touch&) override { note("release"); }
    void onLeave(const Touch&) override { note("leave"); }
    void onReleaseAnywhere(const Touch&) override { note("anywhere"); }
    void onRemove() override { note("remove"); }
    void onBackKey() override { note("back"); }
    // Entries read "name:what". The name is empty until make() sets it after create() has
    // returned, so creation entries begin with a bare colon.
    void note(const std::string& what) { log_->push_back(name + ":" + what); }

    std::string name;
    // Not owned: it points at the fixture's log, which several probes append to, so the order of
    // entries is the order of calls across objects.
    std::vector<std::string>* log_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.trace = &trace;
        SpriteInfo box;
        box.name = "box";
        box.width = 40;
        box.height = 40;
        // The origin is the middle of the 40 by 40 box, so a probe at (100, 100) covers about 80
        // to 120 in both directions. The touch tests choose their points by this.
        box.originX = 20;
        box.originY = 20;
        assets.addRuntimeSprite(box);
        platform.assets = &assets;
        engine.registerKind("Probe", [this] { return std::make_unique<Probe>(&log); });
        // Screen "a" brings two probes of its own; "b" is empty, so tests that start there see
        // just the objects they make.
        engine.registerScreen(ScreenDef{"a", {{"Probe", 10, 10}, {"Probe", 20, 20}}});
        engine.registerScreen(ScreenDef{"b", {}});
    }
    Probe* make(const std::string& name, double x, double y, int depth) {
        // The cast holds because the factory registered for "Probe" builds a Probe.
        auto* p = static_cast<Probe*>(engine.create("Probe", x, y));
        p->name = name;
        p->depth = depth;
        p->setSprite("box");
        return p;
    }
    void release(double x, double y) {
        InputEvent ev;
        ev.type = InputEvent::Type::Release;
        ev.touch = Touch{x, y, x, y};
        engine.frame({ev});
    }

    Trace trace;
    AssetCatalog assets;
    Platform platform;
    // Declared after platform, since members are constructed in declaration order and the engine
    // is built from it.
    Engine engine{platform};
    std::vector<std::string> log;
};

// A timer armed with 2 stays silent in the first frame, fires in the second and does not repeat in
// the third. Timer 4 would be due in the first frame, but setting it again with 0 cancels it.
TEST_F(EngineTest, TimerFiresExactlyNFramesAfterItIsArmedAndZeroCancels) {
    engine.start("b");
    Probe* p = make("p", 0, 0, 0);
    p->setTimer(3, 2);
    p->setTimer(4, 1);
    p->setTimer(4, 0);
    engine.frame({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:timer3"), 0);
    engine.frame({});
    EXPECT_EQ(log.back(), "p:timer3");
    engine.frame({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:timer3"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:timer4"), 0);
}

TEST_F(EngineTest, ScreenStartRunsAfterEveryLayoutObjectExists) {
    engine.start("a");
    // Both creations come before both starts, so a start handler can count on finding the other
    // layout objects.
    std::vector<std::string> want = {":create", ":create", ":start", ":start"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(trace.lines().front(), "0 screen a");
}

// Lower depth is nearer the front, so releases run at -5, 0 and 10. "mid" covers 85 to 125 and is
// hit; "far" begins at 280 and is not. The second pass ignores position and depth and runs in
// creation order, reaching "far" too.
TEST_F(EngineTest, ReleaseRunsFrontMostFirstThenReleaseAnywhere) {
    engine.start("b");
    make("back", 100, 100, 10);
    make("front", 100, 100, -5);
    make("mid", 105, 100, 0);
    make("far", 300, 300, 0);
    log.clear();
    release(100, 100);
    std::vector<std::string> want = {"front:release", "mid:release",  "back:release",
                                      "back:anywhere", "front:anywhere", "mid:anywhere",
                                      "far:anywhere"};
    EXPECT_EQ(log, want);
}

TEST_F(EngineTest, EqualDepthTouchesTheOneCreatedLastFirst) {
    engine.start("b");
    make("older", 100, 100, 0);
    make("newer", 100, 100, 0);
    log.clear();
    release(100, 100);
    EXPECT_EQ(log[0], "newer:release");
    EXPECT_EQ(log[1], "older:release");
}

// The first move leaves the box, and the second goes from outside to outside, so it must add no
// entry.
TEST_F(EngineTest, LeaveFiresOnceWhenAHeldFingerSlidesOff) {
    engine.start("b");
    make("btn", 100, 100, 0);
    log.clear();
    InputEvent press{InputEvent::Type::Press, Touch{100, 100, 100, 100}};
    InputEvent off{InputEvent::Type::Move, Touch{200, 200, 200, 200}};
    InputEvent further{InputEvent::Type::Move, Touch{250, 200, 250, 200}};
    engine.frame({press});
    engine.frame({off});
    engine.frame({further});
    std::vector<std::string> want = {"btn:press", "btn:leave"};
    EXPECT_EQ(log, want);
}

// Asks for a screen change and then keeps working in the same handler.
class Leaver : public Instance {
public:
    Leaver(std::vector<std::string>* log) : Instance("Leaver"), log_(log) {}
    void onTimer(int) override {
        // The request is only noted here. Switching at once would remove this object while its own
        // handler is still running, before the next line uses it.
        engine().gotoScreen("b");
        log_->push_back("still on " + engine().screen());
    }
    std::vector<std::string>* log_;
};

TEST_F(EngineTest, ScreenChangeWaitsForTheRunningHandlerToFinish) {
    engine.registerKind("Leaver", [this] { return std::make_unique<Leaver>(&log); });
    engine.start("a");
    Instance* l = engine.create("Leaver", 0, 0);
    l->setTimer(0, 1);
    engine.frame({});
    EXPECT_EQ(log.back(), "still on a");
    // The change has happened by the time frame() returns, and the two layout probes of "a" are
    // gone with it.
    EXPECT_EQ(engine.screen(), "b");
    EXPECT_EQ(engine.count("Probe"), 0);
}

// On "a" there are three probes: two from the layout and the keeper. Going to "b" leaves the
// keeper; the restart drops it and builds the layout's two again. Outside a handler both requests
// take effect before the call returns, so no frame is needed between them and the checks.
TEST_F(EngineTest, PersistentInstancesSurviveScreenChangesButNotAGameRestart) {
    engine.start("a");
    Probe* keeper = make("keeper", 0, 0, 0);
    keeper->persistent = true;
    engine.gotoScreen("b");
    EXPECT_EQ(engine.count("Probe"), 1);
    engine.restartGame();
    EXPECT_EQ(engine.screen(), "a");
    EXPECT_EQ(engine.count("Probe"), 2);  // the layout's two, not the keeper
}

TEST_F(EngineTest, ChangeKindKeepsPositionAndRunsNoHandlers) {
    // "Other" is also a Probe writing to the same log, so a handler run on either the old or the
    // new object would show up there.
    engine.registerKind("Other", [this] { return std::make_unique<Probe>(&log, "Other"); });
    engine.start("b");
    Probe* p = make("p", 33, 44, 0);
    log.clear();
    // Continue with the returned pointer; p's kind has no instances left after this call.
    Instance* q = engine.changeKind(p, "Other");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(q->kind(), "Other");
    EXPECT_EQ(q->x, 33);
    EXPECT_EQ(q->y, 44);
    EXPECT_EQ(engine.count("Probe"), 0);
    EXPECT_EQ(engine.count("Other"), 1);
}

TEST_F(EngineTest, RemovedInstanceIsGoneAtOnceAndItsRemoveHandlerRuns) {
    engine.start("b");
    Probe* p = make("p", 0, 0, 0);
    // Due in the very next frame, so a timer that outlived its object would show in the log.
    p->setTimer(0, 1);
    engine.remove(p);
    EXPECT_EQ(engine.count("Probe"), 0);
    EXPECT_EQ(log.back(), "p:remove");
    engine.frame({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:timer0"), 0);
}

// Frames with an open dialog do not count towards timers: after five of them a timer armed with 1
// has still not fired, and it needs one more frame once the answer is given. The callback runs
// inside answerDialog(), so its result can be checked straight away.
TEST_F(EngineTest, DialogHoldsTimersUntilAnswered) {
    engine.start("b");
    Probe* p = make("p", 0, 0, 0);
    p->setTimer(0, 1);
    bool answer = false;
    engine.question("Sure?#Really?", [&](bool yes) { answer = yes; });
    for (int i = 0; i < 5; ++i) engine.frame({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:timer0"), 0);
    engine.answerDialog(true);
    EXPECT_TRUE(answer);
    engine.frame({});
    EXPECT_EQ(log.back(), "p:timer0");
    EXPECT_EQ(engine.dialog(), nullptr);
}

TEST_F(EngineTest, DialogIsAnsweredByTappingItsButtons) {
    engine.start("b");
    NullRenderer r;
    struct Case {
        double x, y;
        // The taps hit the right button, the left button, the gap between them and a point above
        // both.
        int answer;  // -1: not answered
    } cases[] = {{335, 520, 1}, {145, 520, 0}, {240, 520, -1}, {335, 300, -1}};  // No left
    for (const Case& c : cases) {
        int answer = -1;
        engine.question("Exit Game?", [&](bool yes) { answer = yes ? 1 : 0; });
        engine.draw(r);  // lays the panel out: buttons at y 490 to 550
        InputEvent tap{InputEvent::Type::Release, Touch{c.x, c.y, c.x, c.y}};
        engine.frame({tap});
        EXPECT_EQ(answer, c.answer) << c.x << "," << c.y;
        EXPECT_EQ(engine.dialogOpen(), c.answer < 0);
        // A missed tap leaves the question open. It is closed before the round ends because its
        // callback refers to this round's local answer and would otherwise still be open in the
        // next.
        if (engine.dialogOpen()) engine.answerDialog(false);
    }
}

// Dialogs queue in the order they were opened, and one press of the key settles one dialog. The
// third press finds none open and reaches the probe.
TEST_F(EngineTest, TheBackKeyAnswersAQuestionNoAndClosesAMessage) {
    engine.start("b");
    make("p", 0, 0, 0);
    int answer = -1;
    bool closed = false;
    engine.question("Exit Game?", [&](bool yes) { answer = yes ? 1 : 0; });
    engine.message("Level: 1", [&] { closed = true; });
    InputEvent back{InputEvent::Type::Back, Touch{}};
    engine.frame({back});
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(engine.dialogOpen());  // the message waiting behind it
    engine.frame({back});
    EXPECT_TRUE(closed);
    EXPECT_FALSE(engine.dialogOpen());
    // The key went to the dialogs, not to the screen's objects.
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:back"), 0);
    engine.frame({back});
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:back"), 1);
}

TEST_F(EngineTest, DialogTextSplitsAtHash) {
    Dialog d(Dialog::Kind::Message, "Level: 1#Web: x #Author: y#Url: z", nullptr);
    // The '#' is dropped but spaces beside it stay, hence the trailing space in "Web: x ".
    std::vector<std::string> want = {"Level: 1", "Web: x ", "Author: y", "Url: z"};
    EXPECT_EQ(d.lines(), want);
}

TEST_F(EngineTest, TouchInsideAViewIsMappedToTheRegionItShows) {
    engine.start("b");
    make("p", 100, 100, 0);
    View& v = engine.view(0);
    v.visible = true;
    // The port is twice the region's size, so a touch at 200 maps to 200 * 240 / 480 = 100, the
    // probe's centre. Unmapped, (200, 200) would miss its box, which ends at 120.
    v.transform.region = RectF{0, 0, 240, 148};
    v.transform.port = RectF{0, 0, 480, 296};
    log.clear();
    release(200, 200);  // shows screen point (100, 100)
    EXPECT_EQ(log.front(), "p:release");
}

}  // namespace
}  // namespace dt
