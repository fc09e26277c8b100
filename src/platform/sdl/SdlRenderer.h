#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/Assets.h"
#include "platform/Renderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlText.h"

namespace dt {

// Draws every frame on the 480 x 960 logical screen: straight to a resizable window's back
// buffer, scaled and letterboxed by SDL, or (headless) with a software renderer on a surface.
// Both run the same drawing code.
class SdlRenderer : public Renderer {
public:
    enum class Mode { Window, Headless };

    SdlRenderer(const AssetCatalog& assets, Mode mode, const char* title = "Double Take");
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False when the window or renderer could not be made; error() says why.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    // Where the screen sits inside the window, in window coordinates (input mapping).
    Letterbox windowLetterbox() const;
    SdlText& text() { return *text_; }

    void beginFrame() override;
    void endFrame() override;
    void drawSprite(const std::string& sprite, int frame, double x, double y, double xscale,
                    double yscale, double angle, Color blend, double alpha) override;
    void drawText(const std::string& font, const std::string& text, double x, double y,
                  const TextStyle& style) override;
    void measureText(const std::string& font, const std::string& text, const TextStyle& style,
                     double& w, double& h) override;
    void fillRect(const RectF& rect, Color color, double alpha) override;
    void setRuntimeSprite(const std::string& name, const PixelImage& image, double originX,
                          double originY) override;
    void setView(const ViewTransform* view) override;
    bool saveFrame(const std::string& path) override;

    // The last finished frame as pixels; false when none was drawn.
    bool readFrame(PixelImage& out);

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SpriteInfo info;
        bool opaque = false;  // every pixel opaque: copied, not blended, when drawn whole
        // A whole-screen picture's colour at its left and right edges: the colour of the bars
        // beside the letterboxed screen while it is the background.
        SDL_Color edge{0, 0, 0, 255};
    };

    const Picture* picture(const std::string& name);
    void toTarget(double& x, double& y) const;
    // Narrows an upright copy to the current view's port; false when none of it is inside.
    bool cropToView(SDL_Rect& src, SDL_FRect& dst, int flip) const;
    double viewScaleX() const;
    double viewScaleY() const;
    // True when a copy to `dst` paints every pixel of the frame.
    bool coversScreen(const SDL_FRect& dst) const;
    void clearIfPending();

    const AssetCatalog& assets_;
    Mode mode_;
    std::string error_;
    bool videoInit_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlText> text_;
    std::map<std::string, Picture> pictures_;  // loaded lazily; a null texture: missing
    std::map<std::string, Picture> runtime_;
    std::optional<ViewTransform> view_;
    bool clearPending_ = false;
    SDL_Color barColor_{0, 0, 0, 255};  // the window's bars: the background's edge colour
    bool frameDone_ = false;
};

}  // namespace dt
