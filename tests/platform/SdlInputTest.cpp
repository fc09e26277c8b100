// The input edge: SDL events to game input.
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

TEST(Letterbox, KeepsTheAspectAndCentres) {
    Letterbox wide = Letterbox::fit(1920, 960);
    EXPECT_DOUBLE_EQ(wide.scale, 1);
    EXPECT_DOUBLE_EQ(wide.x, 720);
    EXPECT_DOUBLE_EQ(wide.y, 0);
    Letterbox tall = Letterbox::fit(240, 960);
    EXPECT_DOUBLE_EQ(tall.scale, 0.5);
    EXPECT_DOUBLE_EQ(tall.y, 240);
}

// A 960 x 960 window: the screen is 480 x 960 with 240 pixels of border each side. SDL hands
// the mouse over in screen units already; the raw position is the window pixel it came from.
TEST(SdlInput, MouseIsTheFingerWithItsWindowPixelsKept) {
    SdlInput in;
    Letterbox box = Letterbox::fit(960, 960);
    std::vector<InputEvent> out;
    in.handle(mouse(SDL_MOUSEMOTION, 300, 10), box, out);  // not held: nothing
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 100), box, out);
    in.handle(mouse(SDL_MOUSEMOTION, 60, 200), box, out);
    in.handle(mouse(SDL_MOUSEBUTTONUP, 480, 960), box, out);
    in.handle(mouse(SDL_MOUSEBUTTONUP, 480, 960), box, out);  // no second release
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEvent::Type::Press);
    EXPECT_DOUBLE_EQ(out[0].touch.x, 0);
    EXPECT_DOUBLE_EQ(out[0].touch.y, 100);
    EXPECT_DOUBLE_EQ(out[0].touch.rawX, 240);
    EXPECT_DOUBLE_EQ(out[0].touch.rawScale, 1);
    EXPECT_EQ(out[1].type, InputEvent::Type::Move);
    EXPECT_DOUBLE_EQ(out[1].touch.x, 60);
    EXPECT_EQ(out[2].type, InputEvent::Type::Release);
    EXPECT_DOUBLE_EQ(out[2].touch.x, 480);
    EXPECT_DOUBLE_EQ(out[2].touch.y, 960);
    EXPECT_DOUBLE_EQ(out[2].touch.rawX, 720);
}

// In a window twice the screen's size a raw pixel is half a screen unit.
TEST(SdlInput, RawPositionsAreWindowPixelsOfAScaledWindow) {
    SdlInput in;
    Letterbox box = Letterbox::fit(1000, 1920);  // scale 2, 20 px of border each side
    std::vector<InputEvent> out;
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 300), box, out);
    in.handle(finger(SDL_FINGERMOTION, 0.5f, 0.5f, 1), box, out);  // no finger is down
    ASSERT_EQ(out.size(), 1u);
    EXPECT_DOUBLE_EQ(out[0].touch.rawX, 220);
    EXPECT_DOUBLE_EQ(out[0].touch.rawY, 600);
    EXPECT_DOUBLE_EQ(out[0].touch.rawScale, 2);
}

TEST(SdlInput, FirstFingerOnlyAndNoDoubleFromTouchMice) {
    SdlInput in;
    Letterbox box = Letterbox::fit(480, 960);
    std::vector<InputEvent> out;
    in.handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7), box, out);
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 240, 240, SDL_TOUCH_MOUSEID), box, out);
    in.handle(finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8), box, out);  // second finger
    in.handle(finger(SDL_FINGERMOTION, 0.1f, 0.1f, 8), box, out);
    in.handle(finger(SDL_FINGERMOTION, 0.5f, 0.5f, 7), box, out);
    in.handle(finger(SDL_FINGERUP, 0.1f, 0.1f, 8), box, out);
    in.handle(finger(SDL_FINGERUP, 0.5f, 0.5f, 7), box, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEvent::Type::Press);
    EXPECT_DOUBLE_EQ(out[0].touch.x, 240);
    EXPECT_DOUBLE_EQ(out[0].touch.y, 240);
    EXPECT_EQ(out[1].type, InputEvent::Type::Move);
    EXPECT_EQ(out[2].type, InputEvent::Type::Release);
    EXPECT_DOUBLE_EQ(out[2].touch.y, 480);
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A press whose release the window never sees (another window took the pointer, or the
// button came up elsewhere) is let go off the screen; the next press works as ever.
TEST(SdlInput, APressTheWindowLostIsLetGoOffTheScreen) {
    SdlInput in;
    Letterbox box = Letterbox::fit(960, 1920);
    std::vector<InputEvent> out;
    in.handle(focusLost(), box, out);  // nothing held: nothing to let go
    EXPECT_TRUE(out.empty());
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 150), box, out);
    in.handle(mouse(SDL_MOUSEMOTION, 50, 150), box, out);
    in.handle(focusLost(), box, out);
    in.handle(mouse(SDL_MOUSEBUTTONUP, 50, 150), box, out);  // already let go
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 200), box, out);
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 250, 250), box, out);  // its up was lost
    in.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3), box, out);
    in.handle(focusLost(), box, out);
    using T = InputEvent::Type;
    std::vector<T> types;
    for (const InputEvent& ev : out) types.push_back(ev.type);
    EXPECT_EQ(types, (std::vector<T>{T::Press, T::Move, T::Release, T::Press, T::Release, T::Press,
                                     T::Release}));
    ASSERT_EQ(out.size(), 7u);
    EXPECT_DOUBLE_EQ(out[2].touch.x, -1);  // over nothing: neither a find nor a miss
    EXPECT_DOUBLE_EQ(out[2].touch.y, -1);
    EXPECT_DOUBLE_EQ(out[2].touch.rawX, 100);
    EXPECT_DOUBLE_EQ(out[4].touch.x, -1);
    EXPECT_DOUBLE_EQ(out[5].touch.x, 250);
    EXPECT_DOUBLE_EQ(out[5].touch.rawScale, 2);
}

// The real window: its renderer's logical size has SDL map the mouse into the screen, so a
// click in a window twice the screen's size lands where it was made, once.
TEST(SdlInputWindow, AClickInAScaledWindowLandsOnTheScreenPointUnderIt) {
    testing::TempDir dir;
    dir.write("sprites.txt", "");
    dir.write("fonts.txt", "");
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(dir.path(), err)) << err;
    SdlRenderer r(cat, SdlRenderer::Mode::Window);
    ASSERT_TRUE(r.ok()) << r.error();
    SDL_SetWindowSize(r.window(), 1000, 1920);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_Event click = mouse(SDL_MOUSEBUTTONDOWN, 520, 960);
    click.button.windowID = SDL_GetWindowID(r.window());
    SDL_PushEvent(&click);
    SdlInput in;
    std::vector<InputEvent> out;
    while (SDL_PollEvent(&e)) in.handle(e, r.windowLetterbox(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].touch.x, 250, 1);
    EXPECT_NEAR(out[0].touch.y, 480, 1);
    EXPECT_NEAR(out[0].touch.rawX, 520, 2);
    EXPECT_DOUBLE_EQ(out[0].touch.rawScale, 2);
}

struct KeyCase {
    Uint32 type;
    SDL_Keycode key;
    bool back;
};

class SdlInputKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlInputKeys, BackKeyOnRelease) {
    SdlInput in;
    std::vector<InputEvent> out;
    in.handle(key(GetParam().type, GetParam().key), Letterbox{}, out);
    ASSERT_EQ(out.size(), GetParam().back ? 1u : 0u);
    if (GetParam().back) {
        EXPECT_EQ(out[0].type, InputEvent::Type::Back);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlInputKeys,
                         ::testing::Values(KeyCase{SDL_KEYUP, SDLK_ESCAPE, true},
                                           KeyCase{SDL_KEYUP, SDLK_BACKSPACE, true},
                                           KeyCase{SDL_KEYUP, SDLK_AC_BACK, true},
                                           KeyCase{SDL_KEYDOWN, SDLK_ESCAPE, false},
                                           KeyCase{SDL_KEYUP, SDLK_SPACE, false}));

TEST(SdlInput, WindowCloseEndsTheGame) {
    SdlInput in;
    std::vector<InputEvent> out;
    EXPECT_FALSE(in.quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    in.handle(e, Letterbox{}, out);
    EXPECT_TRUE(in.quitRequested());
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace dt
