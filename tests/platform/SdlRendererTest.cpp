// The headless SDL renderer: pictures, frames, origin, flips, turns, tint, views and shots.
#include <gtest/gtest.h>

#include "platform/sdl/ImageIO.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

// Pixels of finished frames are compared with colours worked out by hand. The fixture writes small
// pictures and their lists to a temporary folder, loads the catalogue, opens a headless renderer
// and begins a frame. A test then draws, and its first pixel check ends the frame and reads it
// into a kept copy, so the drawing has to come before the checks. Tests that need several frames
// begin, end and read them by themselves. The last test does without the fixture and compares a
// headless frame with a window's.
struct Rgb {
    int r, g, b;
};

// Members are destroyed in reverse order: the renderer goes before the catalogue it was made from,
// and the folder with their files goes last.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // sq: two 10x10 frames, red then green, origin at the centre.
        PixelImage sq = testing::solid(20, 10, 255, 0, 0);
        // at() points to the four bytes of a pixel in the order red, green, blue, alpha; alpha is
        // left at 255.
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x) sq.at(x, y)[0] = 0, sq.at(x, y)[1] = 255;
        ASSERT_TRUE(saveImagePng(dir.file("sq.png"), sq));
        // bar: 20x10, left half red, right half blue, origin at the top left.
        PixelImage bar = testing::solid(20, 10, 255, 0, 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x) bar.at(x, y)[0] = 0, bar.at(x, y)[2] = 255;
        ASSERT_TRUE(saveImagePng(dir.file("bar.png"), bar));
        ASSERT_TRUE(saveImagePng(dir.file("white.png"), testing::solid(10, 10, 255, 255, 255)));
        // The fields are name, file, frame count, frame width and height, then the origin's x and
        // y. No gone.png is ever written: the catalogue must load all the same, and the lack shows
        // only when the picture is drawn.
        dir.write("sprites.txt",
                  "sq sq.png 2 10 10 5 5\nbar bar.png 1 20 10 0 0\nwhite white.png 1 10 10 0 0\n"
                  "gone gone.png 1 10 10 0 0\n");
        dir.write("fonts.txt", "fontDialog 24 Comfortaa.ttf\n");
        // The link has the name the font list uses, which is shorter than that of the file it
        // points to.
        std::filesystem::create_symlink(
            std::string(DT_SOURCE_ASSETS) + "/fonts/Comfortaa-Bold.ttf", dir.file("Comfortaa.ttf"));
        std::string err;
        ASSERT_TRUE(cat.load(dir.path(), err)) << err;
        r = std::make_unique<SdlRenderer>(cat, SdlRenderer::Mode::Headless);
        ASSERT_TRUE(r->ok()) << r->error();
        r->beginFrame();
    }

    // The first call closes the frame and keeps the copy; later calls only look into it, so
    // anything drawn after that is not seen. To check another frame, empty `frame` and begin
    // again, as the view test does.
    Rgb px(int x, int y) {
        if (frame.empty()) {
            r->endFrame();
            EXPECT_TRUE(r->readFrame(frame));
        }
        const uint8_t* p = frame.at(x, y);
        return Rgb{p[0], p[1], p[2]};
    }

    // The 2 levels of leeway absorb rounding in blending: white at half alpha over black is 127.5,
    // which may come out as 127 or 128.
    void expectPx(int x, int y, Rgb want) {
        Rgb got = px(x, y);
        EXPECT_NEAR(got.r, want.r, 2) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 2) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 2) << "at " << x << "," << y;
    }

    testing::TempDir dir;
    AssetCatalog cat;
    std::unique_ptr<SdlRenderer> r;
    PixelImage frame;
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

TEST_F(SdlRendererTest, FrameAndOriginPlaceThePicture) {
    r->drawSprite("sq", 1, 100, 100, 1, 1, 0, kWhite, 1);
    r->drawSprite("sq", 2, 200, 100, 2, 2, 0, kWhite, 1);  // frame numbers wrap
    // With its origin at 5,5 the first picture covers 95 to 104 both ways. The second is doubled,
    // origin included, so it starts at 200 - 5 * 2 = 190 and ends at 209; frame 2 of 2 wraps to
    // frame 0, the red one.
    expectPx(96, 96, kGreen);
    expectPx(103, 103, kGreen);
    expectPx(93, 100, kBlack);
    expectPx(106, 100, kBlack);
    expectPx(191, 91, kRed);
    expectPx(208, 108, kRed);
    expectPx(188, 100, kBlack);
}

TEST_F(SdlRendererTest, NegativeScaleFlipsAroundTheOrigin) {
    r->drawSprite("bar", 0, 200, 200, -1, 1, 0, kWhite, 1);
    // The flipped bar lies left of x = 200: its red half covers 190 to 199 and its blue half 180
    // to 189. Column 205, where the unflipped bar would be, stays black.
    expectPx(195, 205, kRed);
    expectPx(185, 205, kBlue);
    expectPx(205, 205, kBlack);
}

TEST_F(SdlRendererTest, AngleTurnsCounterClockwiseAroundTheOrigin) {
    r->drawSprite("bar", 0, 300, 300, 1, 1, 90, kWhite, 1);
    // The bar now runs upwards from its origin: columns 300 to 309, red in rows 290 to 299 and
    // blue in 280 to 289. The last point checked would be blue if the bar had not been turned.
    expectPx(305, 295, kRed);
    expectPx(305, 285, kBlue);
    expectPx(315, 305, kBlack);
}

TEST_F(SdlRendererTest, BlendColourAndAlphaTint) {
    r->drawSprite("white", 0, 10, 10, 1, 1, 0, Color{255, 0, 0, 255}, 1);
    r->drawSprite("white", 0, 30, 10, 1, 1, 0, kWhite, 0.5);
    r->fillRect(RectF{50, 10, 10, 10}, Color{0, 0, 255, 255}, 1);
    // The tint multiplies the picture's colours, so white takes on the tint exactly, and an alpha
    // of 0.5 over the black clear gives half white.
    expectPx(15, 15, kRed);
    expectPx(35, 15, Rgb{128, 128, 128});
    expectPx(55, 15, kBlue);
}

TEST_F(SdlRendererTest, ViewMapsItsRegionIntoItsPortAndClips) {
    // A region of 50 units fills a port of 100 pixels, so the scale is 2. The first rectangle
    // becomes 0 to 20; the second becomes 80 to 140 and is cut at 100.
    ViewTransform v{RectF{100, 100, 50, 50}, RectF{0, 0, 100, 100}};
    r->setView(&v);
    r->fillRect(RectF{100, 100, 10, 10}, kWhite, 1);
    r->fillRect(RectF{140, 140, 30, 30}, Color{0, 255, 0, 255}, 1);
    r->setView(nullptr);
    r->fillRect(RectF{300, 300, 5, 5}, kWhite, 1);
    expectPx(18, 18, Rgb{255, 255, 255});
    expectPx(22, 22, kBlack);
    expectPx(90, 90, kGreen);
    expectPx(110, 110, kBlack);  // beyond the port
    expectPx(302, 302, Rgb{255, 255, 255});
}

// Through a view only the part of a picture inside the port is copied; what shows must be
// what the whole picture would show there, mirrored or not, at any region offset.
TEST_F(SdlRendererTest, ViewShowsThePartOfAPictureInsideItsPort) {
    struct Case {
        double regionX, x, xscale;
        // Each range includes its first column and excludes its last.
        int redFrom, redTo, blueFrom, blueTo;  // port columns
    };
    // The scale is 10 port pixels a unit. At region 105 the red half, 100 to 110, shows its last 5
    // units, which are columns 0 to 50. At 105.5 it shows 4.5 units, 0 to 45, which catches a
    // source rectangle rounded to whole pixels. The mirrored bar also covers 100 to 120, but with
    // blue first.
    for (const Case& c : {Case{105, 100, 1, 0, 50, 50, 100}, Case{105, 120, -1, 50, 100, 0, 50},
                          Case{105.5, 100, 1, 0, 45, 45, 100}}) {
        SCOPED_TRACE(::testing::Message() << c.regionX << " " << c.xscale);
        // Emptying the kept copy makes the next pixel check read this case's frame instead of the
        // previous one.
        frame = PixelImage{};
        r->beginFrame();
        ViewTransform v{RectF{c.regionX, 100, 10, 10}, RectF{0, 0, 100, 100}};
        r->setView(&v);
        r->drawSprite("bar", 0, c.x, 100, c.xscale, 1, 0, kWhite, 1);
        r->setView(nullptr);
        // Filtering blurs the colours' common edge over one source pixel (10 port pixels).
        expectPx(c.redFrom + (c.redFrom == 0 ? 1 : 8), 50, kRed);
        // The blur reaches about 5 port pixels to each side of the common edge, so 8 clears it.
        // For red from 0 to 50 the samples are 1 and 42; a range that ends at the port's edge is
        // sampled at 98.
        expectPx(c.redTo - (c.redTo == 100 ? 2 : 8), 50, kRed);
        expectPx(c.blueFrom + (c.blueFrom == 0 ? 1 : 8), 50, kBlue);
        expectPx(c.blueTo - (c.blueTo == 100 ? 2 : 8), 50, kBlue);
        expectPx(102, 50, kBlack);  // beyond the port
        expectPx(50, 102, kBlack);
    }
}

TEST_F(SdlRendererTest, RuntimePictureIsReplaced) {
    // The second picture under the same name must win. It is 608 rows high, so row 620 lies below
    // it.
    r->setRuntimeSprite("level", testing::solid(480, 608, 0, 0, 255), 0, 0);
    r->setRuntimeSprite("level", testing::solid(480, 608, 255, 0, 0), 0, 0);
    r->drawSprite("level", 0, 0, 0, 1, 1, 0, kWhite, 1);
    expectPx(10, 10, kRed);
    expectPx(470, 600, kRed);
    expectPx(10, 620, kBlack);
}

// Opaque pictures are copied rather than blended, and a frame that opens with one covering the
// screen skips its clear: neither may show in what is drawn.
TEST_F(SdlRendererTest, OpaquePictureFadedOrTurnedStillBlends) {
    r->setRuntimeSprite("blue", testing::solid(100, 100, 0, 0, 255), 0, 0);
    // Its origin is its centre, so at 50,50 it covers just the square the blue one does.
    r->setRuntimeSprite("red", testing::solid(100, 100, 255, 0, 0), 50, 50);
    r->drawSprite("blue", 0, 0, 0, 1, 1, 0, kWhite, 1);
    r->drawSprite("red", 0, 50, 50, 1, 1, 0, kWhite, 0.5);   // faded over the blue
    r->drawSprite("red", 0, 300, 300, 1, 1, 45, kWhite, 1);  // turned: corners stay clear
    // Half red over blue gives 127.5 of each; a plain copy would give full red.
    expectPx(50, 50, Rgb{128, 0, 127});
    expectPx(300, 300, kRed);
    // This point is inside the unturned square, 250 to 349, but 48 + 48 = 96 from the centre along
    // the axes, beyond the turned square's reach of about 71.
    expectPx(252, 252, kBlack);
}

TEST_F(SdlRendererTest, PictureWithTransparentPixelsBlends) {
    PixelImage holed = testing::solid(100, 100, 255, 0, 0);
    // Only the alpha is cleared and the colour stays red, so a copy without blending would show
    // red here instead of the green beneath. One such pixel must be enough to make the whole
    // picture blend.
    holed.at(10, 10)[3] = 0;
    r->fillRect(RectF{0, 0, 100, 100}, Color{0, 255, 0, 255}, 1);
    r->setRuntimeSprite("level", holed, 0, 0);
    r->drawSprite("level", 0, 0, 0, 1, 1, 0, kWhite, 1);
    expectPx(10, 10, kGreen);
    expectPx(11, 10, kRed);
}

TEST_F(SdlRendererTest, EveryFrameStartsBlackUnlessAPictureCoversIt) {
    PixelImage full = testing::solid(480, 960, 255, 255, 255);
    full.at(479, 959)[0] = 0;
    r->setRuntimeSprite("full", full, 0, 0);
    // The first frame's white would show through if the clear were wrongly skipped: the faded case
    // would give 255 instead of 128, and the turned and shifted ones white instead of black. The
    // shifted picture misses just column 0.
    struct Case {
        const char* name;
        double alpha, angle, x, y;
        Rgb corner;  // the pixel at (0, 10) of the second frame
    } cases[] = {
        {"covering", 1, 0, 0, 0, Rgb{255, 255, 255}},
        {"faded", 0.5, 0, 0, 0, Rgb{128, 128, 128}},
        {"turned", 1, 90, 0, 960, kBlack},  // lies across the lower half
        {"shifted", 1, 0, 1, 0, kBlack},
    };
    for (const Case& c : cases) {
        // The first frame leaves white everywhere; the second draws the case.
        r->beginFrame();
        r->drawSprite("full", 0, 0, 0, 1, 1, 0, kWhite, 1);
        r->endFrame();
        r->beginFrame();
        r->drawSprite("full", 0, c.x, c.y, 1, 1, c.angle, kWhite, c.alpha);
        r->endFrame();
        ASSERT_TRUE(r->readFrame(frame));
        const uint8_t* p = frame.at(0, 10);
        EXPECT_NEAR(p[0], c.corner.r, 1) << c.name;
        EXPECT_NEAR(p[1], c.corner.g, 1) << c.name;
        // The frame itself stays opaque, even after a half-transparent picture was drawn on it.
        EXPECT_EQ(p[3], 255) << c.name;
    }
    // The clear must not depend on a draw call to set it off; the shifted picture left this pixel
    // white one frame earlier.
    r->beginFrame();
    r->endFrame();  // nothing drawn at all
    ASSERT_TRUE(r->readFrame(frame));
    EXPECT_EQ(frame.at(240, 480)[0], 0);
}

TEST_F(SdlRendererTest, MissingPictureDrawsNothing) {
    // The first name is listed but has no file; the second is not in the catalogue at all.
    r->drawSprite("gone", 0, 10, 10, 1, 1, 0, kWhite, 1);
    r->drawSprite("unlisted", 0, 10, 10, 1, 1, 0, kWhite, 1);
    expectPx(15, 15, kBlack);
}

// Sprite sheets cut short on disk. The first is cut inside the chunk after the header, where
// the PNG decoder of some versions loops forever; a sheet like that must be refused before it
// is decoded, and the game goes on without the picture.
TEST_F(SdlRendererTest, CutOffPictureDrawsNothingAndDoesNotHang) {
    const std::string whole = testing::readFile(dir.file("white.png"));
    // The cuts below take 33 bytes from the front and drop 12 from the end, so the file has to be
    // clearly longer than both.
    ASSERT_GT(whole.size(), 60u);
    SDL_Surface* bitmap = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 24, SDL_PIXELFORMAT_BGR24);
    ASSERT_NE(bitmap, nullptr);
    SDL_FillRect(bitmap, nullptr, SDL_MapRGB(bitmap->format, 255, 255, 255));
    ASSERT_EQ(SDL_SaveBMP(bitmap, dir.file("white.bmp").c_str()), 0);
    SDL_FreeSurface(bitmap);
    const std::string wholeBitmap = testing::readFile(dir.file("white.bmp"));
    const std::string header = whole.substr(0, 33);  // signature and header chunk
    struct Cut {
        const char* name;
        std::string bytes;
    };
    // The first case announces a chunk of 6 bytes but holds only 2. Its length of 10 is 4 for the
    // size, 4 for the type and 2 of data, and is passed because the text contains zero bytes. The
    // literal is split because the b would otherwise be read as part of the hex escape. The 12
    // bytes dropped in the fourth case are the whole end chunk, and the 40 cut from the bitmap are
    // more than one of its 32-byte rows.
    const Cut cuts[] = {
        {"inside a chunk", header + std::string("\0\0\0\x06" "bKGD\0\0", 10)},
        {"header only", header},
        {"half", whole.substr(0, whole.size() / 2)},
        {"no end chunk", whole.substr(0, whole.size() - 12)},
        {"empty", ""},
        {"bitmap cut short", wholeBitmap.substr(0, wholeBitmap.size() - 40)},
    };
    std::string list;
    for (size_t i = 0; i < std::size(cuts); ++i) {
        dir.write("cut" + std::to_string(i) + ".png", cuts[i].bytes);
        list += "cut" + std::to_string(i) + " cut" + std::to_string(i) + ".png 1 10 10 0 0\n";
    }
    list += "white white.png 1 10 10 0 0\nbitmap white.bmp 1 10 10 0 0\n";
    // This replaces the fixture's list, and the drawing below goes to a renderer opened after the
    // reload, not to the fixture's.
    dir.write("sprites.txt", list);
    std::string err;
    ASSERT_TRUE(cat.load(dir.path(), err)) << err;
    SdlRenderer cutRenderer(cat, SdlRenderer::Mode::Headless);
    ASSERT_TRUE(cutRenderer.ok()) << cutRenderer.error();
    cutRenderer.beginFrame();
    for (size_t i = 0; i < std::size(cuts); ++i) {
        SCOPED_TRACE(cuts[i].name);
        // Each file is tried twice, by the loader directly and through a draw, so both the refusal
        // and the renderer's way of going on are covered.
        EXPECT_EQ(loadCheckedSurface(dir.file("cut" + std::to_string(i) + ".png")), nullptr);
        cutRenderer.drawSprite("cut" + std::to_string(i), 0, 10.0 + 20 * i, 10, 1, 1, 0, kWhite,
                               1);
    }
    cutRenderer.drawSprite("white", 0, 10, 100, 1, 1, 0, kWhite, 1);
    cutRenderer.drawSprite("bitmap", 0, 30, 100, 1, 1, 0, kWhite, 1);
    cutRenderer.endFrame();
    ASSERT_TRUE(cutRenderer.readFrame(frame));
    // Picture i starts at column 10 + 20 * i and is 10 wide, so 15 + 20 * i is its middle: 15 for
    // the first, 115 for the last.
    for (size_t i = 0; i < std::size(cuts); ++i) EXPECT_EQ(frame.at(15 + 20 * i, 15)[0], 0) << i;
    EXPECT_EQ(frame.at(15, 105)[0], 255) << "a whole sheet beside them still draws";
    EXPECT_EQ(frame.at(35, 105)[0], 255) << "and so does a whole bitmap";
}

TEST_F(SdlRendererTest, SavedShotIsTheFrame) {
    r->fillRect(RectF{0, 0, 240, 960}, kWhite, 1);
    r->endFrame();
    ASSERT_TRUE(r->saveFrame(dir.file("shot.png")));
    PixelImage back;
    ASSERT_TRUE(loadImageFile(dir.file("shot.png"), back));
    ASSERT_EQ(back.width, 480);
    ASSERT_EQ(back.height, 960);
    EXPECT_EQ(back.at(100, 500)[0], 255);
    EXPECT_EQ(back.at(300, 500)[0], 0);
    // The untouched half is saved as opaque black, not as transparent.
    EXPECT_EQ(back.at(300, 500)[3], 255);
}

// The columns that hold any bright pixel in a band of rows.
std::pair<int, int> inkColumns(const PixelImage& f, int y0, int y1) {
    int lo = 9999, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.at(x, y)[0] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}

TEST_F(SdlRendererTest, TextAlignsAroundThePoint) {
    TextStyle left;
    r->drawText("fontDialog", "Level", 100, 100, left);
    TextStyle centre;
    centre.halign = HAlign::Center;
    centre.valign = VAlign::Middle;
    r->drawText("fontDialog", "Level", 240, 300, centre);
    TextStyle right;
    right.halign = HAlign::Right;
    right.valign = VAlign::Bottom;
    right.color = Color{255, 0, 0, 255};
    r->drawText("fontDialog", "Level", 400, 500, right);
    // The measured size gives the band of rows each text may occupy: below y = 100 for the default
    // style, around 300 for the middle one and above 500 for the bottom one.
    double w = 0, h = 0;
    r->measureText("fontDialog", "Level", left, w, h);
    // Called only to end the frame and fill `frame`; the colour is not used.
    px(0, 0);
    auto [l0, l1] = inkColumns(frame, 100, 100 + static_cast<int>(h));
    EXPECT_GE(l0, 100);
    EXPECT_LE(l1, 100 + w);
    auto [c0, c1] = inkColumns(frame, 300 - static_cast<int>(h / 2), 300 + static_cast<int>(h / 2));
    // The ink does not fill the measured width evenly on both sides, hence the leeway of 4 pixels.
    EXPECT_NEAR((c0 + c1) / 2.0, 240, 4);
    auto [r0, r1] = inkColumns(frame, 500 - static_cast<int>(h), 500);
    EXPECT_LE(r1, 400);
    EXPECT_GE(r0, 400 - w);
    EXPECT_EQ(frame.at((r0 + r1) / 2, 490)[1], 0);  // red text has no green
}

}  // namespace
}  // namespace dt

namespace dt {
namespace {

// The window draws to its back buffer with the same code: the same frame comes out.
TEST(SdlRendererWindow, DrawsTheSameFrameAsHeadless) {
    testing::TempDir dir;
    // Empty lists are enough, since only a rectangle and a runtime picture are drawn.
    dir.write("sprites.txt", "");
    dir.write("fonts.txt", "");
    AssetCatalog cat;
    std::string err;
    ASSERT_TRUE(cat.load(dir.path(), err)) << err;
    PixelImage frames[2];
    SdlRenderer::Mode modes[2] = {SdlRenderer::Mode::Headless, SdlRenderer::Mode::Window};
    for (int i = 0; i < 2; ++i) {
        // Made inside the loop, so the headless renderer is gone before the window opens.
        SdlRenderer r(cat, modes[i]);
        ASSERT_TRUE(r.ok()) << r.error();
        // Reading must fail until a first frame has been ended.
        EXPECT_FALSE(r.readFrame(frames[i]));  // nothing finished yet
        r.beginFrame();
        r.fillRect(RectF{10, 20, 100, 50}, Color{0, 200, 0, 255}, 1);
        r.setRuntimeSprite("level", testing::solid(40, 30, 200, 0, 0), 20, 15);
        // The origin 20,15 is the picture's centre, so it covers 280 to 319 by 685 to 714.
        r.drawSprite("level", 0, 300, 700, 1, 1, 0, kWhite, 1);
        r.endFrame();
        ASSERT_TRUE(r.readFrame(frames[i]));
    }
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    // Compared as one truth value, so a failure does not print the bytes of two whole frames.
    EXPECT_TRUE(frames[0].rgba == frames[1].rgba);
    // Two frames that were both black would be equal as well; these points show that the drawing
    // is there.
    EXPECT_EQ(frames[1].at(50, 40)[1], 200);
    EXPECT_EQ(frames[1].at(300, 700)[0], 200);
}

}  // namespace
}  // namespace dt
