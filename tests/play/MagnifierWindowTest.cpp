// The magnifier driven by the window's own input edge: a scaled window's mouse moves pan by
// screen units, and a drag that leaves the window ends safely.
#include "platform/sdl/SdlInput.h"
#include "play/PlayTestSupport.h"
#include "play/oLupa.h"
#include "play/oView.h"

namespace dt::test {
namespace {

// A game seen through a window of the given size, fed with SDL mouse events.
class WindowRun : public PlayRun {
public:
    WindowRun(int w, int h) : box_(Letterbox::fit(w, h)) {}

    // A screen point as SDL reports it: the window's renderer maps the mouse into the screen.
    SDL_Point at(double x, double y) const { return {static_cast<int>(x), static_cast<int>(y)}; }
    void send(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x, e.motion.y = p.y;
        } else {
            e.button.x = p.x, e.button.y = p.y, e.button.button = SDL_BUTTON_LEFT;
        }
        std::vector<InputEvent> events;
        input_.handle(e, box_, events);
        h->engine().frame(events);
    }
    void loseFocus() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        std::vector<InputEvent> events;
        input_.handle(e, box_, events);
        h->engine().frame(events);
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) h->engine().frame({});
    }
    void click(double x, double y) {
        send(SDL_MOUSEBUTTONDOWN, at(x, y));
        send(SDL_MOUSEBUTTONUP, at(x, y));
    }
    const RectF& region(int view) { return h->engine().view(view).transform.region; }

private:
    Letterbox box_;
    SdlInput input_;
};

// The finger's movement on the screen pans the views by as many screen units in a window of
// any size: a 60-unit drag is 60 window pixels at 480 wide and 150 at 1200 wide.
TEST(MagnifierWindow, ADragPansByScreenUnitsInAnyWindowSize) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{480, 960}, Case{1200, 2400}, Case{1000, 960}, Case{300, 900}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        WindowRun run(c.w, c.h);
        run.toStart();
        run.enterAndPlay(1);
        Instance* lupa = oLupa::of(run.h->engine());
        run.click(lupa->x, lupa->y);
        ASSERT_EQ(run.g().zoom, 1);
        run.send(SDL_MOUSEBUTTONDOWN, run.at(300, 200));
        run.idle(oView::kHoldFrames);
        run.send(SDL_MOUSEMOTION, run.at(240, 160));
        run.send(SDL_MOUSEBUTTONUP, run.at(240, 160));
        EXPECT_DOUBLE_EQ(run.region(0).x, 60);
        EXPECT_DOUBLE_EQ(run.region(0).y, 8 + 40);
        EXPECT_EQ(run.region(1).x, run.region(0).x);
        EXPECT_EQ(run.region(1).y, run.region(0).y + 304);
        EXPECT_EQ(run.g().play, 1);
        EXPECT_EQ(run.g().lives, 3);
    }
}

// A drag carried out of the window keeps panning to the edge; if the window then loses the
// pointer, the press ends there without a find or a miss and play goes on.
TEST(MagnifierWindow, ADragThatLeavesTheWindowEndsWithoutATap) {
    for (int hold : {2, oView::kHoldFrames + 2}) {
        SCOPED_TRACE(hold);
        WindowRun run(960, 1920);
        run.toStart();
        run.enterAndPlay(1);
        Instance* lupa = oLupa::of(run.h->engine());
        run.click(lupa->x, lupa->y);
        run.send(SDL_MOUSEBUTTONDOWN, run.at(run.mark(1).x, 200));
        run.idle(hold);
        run.send(SDL_MOUSEMOTION, SDL_Point{-400, -300});
        run.loseFocus();
        run.idle(oView::kHoldFrames + 2);
        EXPECT_EQ(run.region(0).x, 240);
        EXPECT_EQ(run.region(0).y, 156);
        EXPECT_EQ(run.g().play, 1);
        EXPECT_EQ(run.g().lives, 3);
        EXPECT_EQ(run.count("o0"), 0);
        EXPECT_FALSE(run.h->engine().touchHeld());
        run.click(lupa->x, lupa->y);  // the next click acts as ever
        EXPECT_EQ(run.g().zoom, 0);
    }
}

}  // namespace
}  // namespace dt::test
