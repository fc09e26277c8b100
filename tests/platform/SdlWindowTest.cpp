// The game's window: bars beside the letterboxed screen in the colour of its background, a
// least size at which every text still reads, and the icon.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowLook.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

// The window surface's pixel (the dummy video driver keeps what the software renderer shows).
SDL_Color windowPixel(SDL_Window* w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    SDL_Color c{0, 0, 0, 0};
    if (!s || x >= s->w || y >= s->h) return c;
    SDL_LockSurface(s);
    Uint32 px = 0;
    std::memcpy(&px, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    SDL_UnlockSurface(s);
    SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
    return c;
}

TEST(Window, BarsBesideTheScreenTakeTheBackgroundsEdgeColour) {
    testing::TempDir dir;
    // A background whose outer columns are teal-ish, its middle red.
    PixelImage bg = testing::solid(480, 960, 200, 0, 0);
    for (int y = 0; y < 960; ++y) {
        for (int x : {0, 1, 2, 3}) {
            uint8_t* l = bg.at(x, y);
            l[0] = 10, l[1] = 80, l[2] = 90;
            uint8_t* r = bg.at(479 - x, y);
            r[0] = 30, r[1] = 100, r[2] = 110;
        }
    }
    ASSERT_TRUE(saveImagePng(dir.file("bg.png"), bg));
    ASSERT_TRUE(saveImagePng(dir.file("dot.png"), testing::solid(10, 10, 255, 255, 255)));
    dir.write("sprites.txt", "bg bg.png 1 480 960 0 0\ndot dot.png 1 10 10 0 0\n");
    dir.write("fonts.txt", "");
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(dir.path(), err)) << err;
    SdlRenderer r(cat, SdlRenderer::Mode::Window);
    ASSERT_TRUE(r.ok()) << r.error();
    SDL_SetWindowSize(r.window(), 960, 960);  // a screen of 480 x 960 between two 240 px bars

    r.beginFrame();
    r.drawSprite("dot", 0, 100, 100, 1, 1, 0, kWhite, 1);  // no background yet: black bars
    r.endFrame();
    SDL_Color bar = windowPixel(r.window(), 20, 480);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);

    for (int i = 0; i < 2; ++i) {
        r.beginFrame();
        r.drawSprite("bg", 0, 0, 0, 1, 1, 0, kWhite, 1);
        r.endFrame();
    }
    for (int x : {20, 940}) {
        bar = windowPixel(r.window(), x, 480);
        EXPECT_NEAR(bar.r, 20, 2) << x;
        EXPECT_NEAR(bar.g, 90, 2) << x;
        EXPECT_NEAR(bar.b, 100, 2) << x;
    }
    const SDL_Color middle = windowPixel(r.window(), 480, 480);
    EXPECT_GT(middle.r, 150);  // the screen itself is drawn as before
}

TEST(Window, NeverSmallerThanThreeQuartersOfTheScreenAndWithTheIcon) {
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(DT_SOURCE_ASSETS, err)) << err;
    SdlRenderer r(cat, SdlRenderer::Mode::Window);
    ASSERT_TRUE(r.ok()) << r.error();
    dressWindow(r.window(), DT_SOURCE_ASSETS);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(r.window(), &w, &h);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 720);
    SDL_SetWindowSize(r.window(), 120, 200);
    SDL_GetWindowSize(r.window(), &w, &h);
    EXPECT_GE(w, 360);
    EXPECT_GE(h, 720);
    PixelImage icon;
    ASSERT_TRUE(loadImageFile(std::string(DT_SOURCE_ASSETS) + "/" + kWindowIconFile, icon));
    EXPECT_EQ(icon.width, 128);
    EXPECT_EQ(icon.height, 128);
}

}  // namespace
}  // namespace dt
