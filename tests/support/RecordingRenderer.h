#pragma once
// A renderer for tests that keeps what the last frame drew: its pictures and its texts.
#include <string>
#include <vector>

#include "platform/fakes/Fakes.h"

namespace dt::test {

class RecordingRenderer : public NullRenderer {
public:
    struct Sprite {
        std::string name;
        int frame;
        double x, y;
    };
    struct Text {
        std::string font, text;
        double x, y;
        Color color;
    };

    void beginFrame() override {
        sprites.clear();
        texts.clear();
    }
    void drawSprite(const std::string& sprite, int frame, double x, double y, double, double,
                    double, Color, double) override {
        sprites.push_back({sprite, frame, x, y});
    }
    void drawText(const std::string& font, const std::string& text, double x, double y,
                  const TextStyle& style) override {
        texts.push_back({font, text, x, y, style.color});
    }

    // The pictures of one name drawn in the last frame.
    std::vector<Sprite> drawn(const std::string& name) const {
        std::vector<Sprite> out;
        for (const Sprite& s : sprites) {
            if (s.name == name) out.push_back(s);
        }
        return out;
    }
    // Whether the last frame wrote this text (in white, the copy over its shadow) somewhere.
    bool wrote(const std::string& text) const {
        for (const Text& t : texts) {
            if (t.text == text && !(t.color.r == 0 && t.color.g == 0 && t.color.b == 0)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Sprite> sprites;
    std::vector<Text> texts;
};

}  // namespace dt::test
