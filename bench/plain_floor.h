#pragma once
// The play frame's floor: what the game drew in one frame, drawn again with plain SDL calls
// on the same kind of headless target, every picture prepared beforehand in its cheapest
// sound form (opaque ones copied, the rest blended, all in the target's format, texts
// rendered once), with no game objects, lookups or layout in between.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Renderer.h"
#include "platform/sdl/SdlText.h"

namespace bench {

// Passes every call to the real renderer and, while recording, keeps a list of the draws.
class DrawLog : public dt::Renderer {
public:
    struct Op {
        enum class Kind { Sprite, Text, Rect } kind = Kind::Sprite;
        std::string name, text;
        int frame = 0;
        double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, alpha = 1;
        dt::Color color = dt::kWhite;
        dt::TextStyle style;
        dt::RectF rect;
        std::optional<dt::ViewTransform> view;
    };
    struct Runtime {
        dt::PixelImage image;
        double originX = 0, originY = 0;
    };

    explicit DrawLog(dt::Renderer& real) : real_(real) {}
    void record(bool on) {
        recording_ = on;
        if (on) ops.clear();
    }
    // Whether pictures made at run time are kept for the floor (a copy each: off while
    // level starts are timed).
    void keepPictures(bool on) { keepPictures_ = on; }

    void beginFrame() override { real_.beginFrame(); }
    void endFrame() override { real_.endFrame(); }
    void drawSprite(const std::string& sprite, int frame, double x, double y, double xscale,
                    double yscale, double angle, dt::Color blend, double alpha) override;
    void drawText(const std::string& font, const std::string& text, double x, double y,
                  const dt::TextStyle& style) override;
    void measureText(const std::string& font, const std::string& text,
                     const dt::TextStyle& style, double& w, double& h) override {
        real_.measureText(font, text, style, w, h);
    }
    void fillRect(const dt::RectF& rect, dt::Color color, double alpha) override;
    void setRuntimeSprite(const std::string& name, const dt::PixelImage& image, double originX,
                          double originY) override {
        if (keepPictures_) runtime[name] = Runtime{image, originX, originY};
        real_.setRuntimeSprite(name, image, originX, originY);
    }
    void setView(const dt::ViewTransform* view) override {
        view_ = view ? std::optional<dt::ViewTransform>(*view) : std::nullopt;
        real_.setView(view);
    }
    bool saveFrame(const std::string& path) override { return real_.saveFrame(path); }

    // The recorded draws and pictures made at run time, to a file and back (for a floor drawn
    // by a process of its own).
    bool save(const std::string& path) const;
    bool load(const std::string& path);

    std::vector<Op> ops;
    std::map<std::string, Runtime> runtime;

private:
    dt::Renderer& real_;
    bool recording_ = false;
    bool keepPictures_ = true;
    std::optional<dt::ViewTransform> view_;
};

// The recorded frame, ready to be drawn again and again with plain SDL calls.
class PlainSdlFrame {
public:
    // `onto`: a window's renderer to draw to and present (null: a headless surface of its own).
    PlainSdlFrame(const dt::AssetCatalog& assets, const DrawLog& log, SDL_Renderer* onto = nullptr);
    ~PlainSdlFrame();
    PlainSdlFrame(const PlainSdlFrame&) = delete;
    PlainSdlFrame& operator=(const PlainSdlFrame&) = delete;

    bool ok() const { return renderer_ && !copies_.empty(); }
    size_t draws() const { return copies_.size(); }
    void draw();

private:
    struct Copy {
        SDL_Texture* texture = nullptr;  // null: a filled rectangle
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_Color mod{255, 255, 255, 255};
        std::optional<SDL_Rect> clip;
    };
    SDL_Texture* texture(const std::string& name, bool& opaque);
    void add(Copy c, const std::optional<dt::ViewTransform>& view, bool opaque);

    const dt::AssetCatalog& assets_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool window_ = false;
    std::unique_ptr<dt::SdlText> text_;
    std::map<std::string, std::pair<SDL_Texture*, bool>> textures_;
    std::vector<Copy> copies_;
    bool clear_ = true;
};

}  // namespace bench
