// The statistics screen: the labelled panel of the player's language and the six numbers,
// each a shadow pair at its place.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

// Keeps every text and picture drawn in the last frame.
class DrawnFrame : public NullRenderer {
public:
    struct Text {
        std::string font, text;
        double x, y;
        HAlign halign;
        VAlign valign;
        Color color;
    };
    void beginFrame() override {
        texts.clear();
        sprites.clear();
    }
    void drawText(const std::string& font, const std::string& text, double x, double y,
                  const TextStyle& s) override {
        texts.push_back({font, text, x, y, s.halign, s.valign, s.color});
    }
    void drawSprite(const std::string& name, int frame, double x, double y, double, double,
                    double, Color, double) override {
        sprites.push_back({name, frame, x, y});
    }
    struct Sprite {
        std::string name;
        int frame;
        double x, y;
    };
    std::vector<Text> texts;
    std::vector<Sprite> sprites;
};

TEST(Statistics, ShowsTheScoreAndTheFiveCountersAsShadowPairs) {
    DrawnFrame frame;
    PlayRun run(OsType::Android, "ru");
    run.options.renderer = &frame;
    run.h = std::make_unique<Harness>(run.options);
    run.save.write("save.ini",
                   newGameSave("[GLOBALES]\nup=12\nlose=3\nhint=7\nok=64\nno=9\nmarcador=4321\n"));
    run.toStart();
    run.h->engine().gotoScreen("rStat");
    run.h->step();

    struct Expect {
        const char* text;
        double x, y;
        HAlign align;
    } numbers[] = {{"12", 330, 310, HAlign::Right}, {"3", 330, 350, HAlign::Right},
                   {"7", 330, 390, HAlign::Right},  {"64", 330, 430, HAlign::Right},
                   {"9", 330, 470, HAlign::Right},  {"4321", 241, 204, HAlign::Center}};
    for (const Expect& e : numbers) {
        std::vector<DrawnFrame::Text> copies;
        for (const auto& t : frame.texts) {
            if (t.text == e.text && t.font == "font1") copies.push_back(t);
        }
        ASSERT_EQ(copies.size(), 2u) << e.text;
        // Black first, then white two pixels up and to the left; top-aligned.
        EXPECT_EQ(copies[0].color.r, 0) << e.text;
        EXPECT_EQ(copies[1].color.r, 255) << e.text;
        EXPECT_DOUBLE_EQ(copies[0].x, e.x) << e.text;
        EXPECT_DOUBLE_EQ(copies[0].y, e.y) << e.text;
        EXPECT_DOUBLE_EQ(copies[1].x, e.x - 2) << e.text;
        EXPECT_DOUBLE_EQ(copies[1].y, e.y - 2) << e.text;
        EXPECT_EQ(copies[0].halign, e.align) << e.text;
        EXPECT_EQ(copies[0].valign, VAlign::Top) << e.text;
    }
    // The labels are the panel's art, in the player's language.
    bool panel = false;
    for (const auto& s : frame.sprites) panel |= s.name == "spr_stats_panel" && s.frame == 4;
    EXPECT_TRUE(panel);
    EXPECT_EQ(run.first("oCartel")->frame, 3);
}

}  // namespace
}  // namespace dt::test
