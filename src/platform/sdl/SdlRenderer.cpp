// The SDL2 renderer: window or headless surface, pictures, text, rectangles and views.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/ImageIO.h"

namespace dt {
namespace {

Uint8 toByte(double unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255)); }

// Narrows one axis of an upright copy to the part that falls inside [lo, hi) on the target:
// whole source pixels, so the copy may spill a pixel past the edge, where the clip cuts it.
// False when nothing of it is inside.
bool cropAxis(int& srcPos, int& srcLen, float& dstPos, float& dstLen, bool flipped, double lo,
              double hi) {
    if (srcLen <= 0 || dstLen <= 0) return false;
    const double k = dstLen / srcLen;
    const double from = std::max<double>(dstPos, lo), to = std::min<double>(dstPos + dstLen, hi);
    if (to <= from) return false;
    // Source offsets, measured from the side the target's left (or top) edge shows.
    const int first = std::max(0, static_cast<int>(std::floor((from - dstPos) / k)));
    const int last = std::min(srcLen, static_cast<int>(std::ceil((to - dstPos) / k)));
    const float start = static_cast<float>(dstPos + first * k);
    srcPos += flipped ? srcLen - last : first;
    srcLen = last - first;
    dstPos = start;
    dstLen = static_cast<float>(srcLen * k);
    return srcLen > 0;
}

// Every picture and the screen share one pixel format, so a copy never converts pixels.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// True when every pixel of an ARGB8888 picture is fully opaque.
bool allOpaque(const void* pixels, int width, int height, int pitch) {
    Uint32 all = 0xffffffff;
    for (int y = 0; y < height; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                            static_cast<size_t>(y) * pitch);
        for (int x = 0; x < width; ++x) all &= row[x];
    }
    return (all >> 24) == 0xff;
}

// The mean colour of the outer columns of an ARGB8888 picture, left and right.
SDL_Color edgeColour(const void* pixels, int width, int height, int pitch) {
    constexpr int kColumns = 4;
    uint64_t sum[3] = {0, 0, 0};
    uint64_t n = 0;
    for (int y = 0; y < height; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                            static_cast<size_t>(y) * pitch);
        for (int k = 0; k < kColumns && k < width; ++k) {
            for (Uint32 px : {row[k], row[width - 1 - k]}) {
                sum[0] += (px >> 16) & 0xff;
                sum[1] += (px >> 8) & 0xff;
                sum[2] += px & 0xff;
                ++n;
            }
        }
    }
    if (n == 0) return SDL_Color{0, 0, 0, 255};
    return SDL_Color{static_cast<Uint8>(sum[0] / n), static_cast<Uint8>(sum[1] / n),
                     static_cast<Uint8>(sum[2] / n), 255};
}

// Copies R, G, B, A bytes into ARGB8888 rows (the red and blue bytes change places) and
// returns every pixel ANDed together: its top byte is 255 when all of them are opaque.
Uint32 toArgb(const PixelImage& image, void* pixels, int pitch) {
    Uint32 all = 0xffffffff;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* __restrict from = image.at(0, y);
        Uint32* __restrict to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < image.width; ++x) {
            Uint32 v;  // on a little-endian machine: A B G R from the high byte down
            std::memcpy(&v, from + 4 * x, 4);
            v = SDL_SwapLE32(v);
            Uint32 argb = (v & 0xff00ff00) | ((v << 16) & 0x00ff0000) | ((v >> 16) & 0x000000ff);
            to[x] = argb;
            all &= argb;
        }
    }
    return all;
}

// Pictures are filtered when they are drawn at another size (a scaled window, a view, a
// growing counter); every picture is drawn that way sometimes, so each one asks for it.
void setFiltering(SDL_Texture* t) { SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear); }

}  // namespace

SdlRenderer::SdlRenderer(const AssetCatalog& assets, Mode mode, const char* title)
    : assets_(assets), mode_(mode) {
    if (mode == Mode::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot start the video system: ") + SDL_GetError();
            return;
        }
        videoInit_ = true;
        window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth, kScreenHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error_ = std::string("cannot open the window: ") + SDL_GetError();
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            error_ = std::string("cannot create a renderer: ") + SDL_GetError();
            return;
        }
        // The game draws straight to the back buffer; SDL scales and letterboxes it.
        SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    } else {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kFormat);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            error_ = std::string("cannot create the headless renderer: ") + SDL_GetError();
            return;
        }
    }
    text_ = std::make_unique<SdlText>(assets_, renderer_);
}

SdlRenderer::~SdlRenderer() {
    text_.reset();
    for (auto* pictures : {&pictures_, &runtime_})
        for (auto& [name, p] : *pictures)
            if (p.texture) SDL_DestroyTexture(p.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlRenderer::windowLetterbox() const {
    if (!window_) return Letterbox{};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(w, h);
}

void SdlRenderer::beginFrame() {
    if (!renderer_) return;
    setView(nullptr);
    // The clear waits for the first drawing: a screen that starts with an opaque picture
    // covering it needs none.
    clearPending_ = true;
    frameDone_ = false;
}

bool SdlRenderer::coversScreen(const SDL_FRect& dst) const {
    if (view_) return false;
    if (window_) {
        // Around a letterboxed screen lie bars that only the clear paints.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (static_cast<long>(w) * kScreenHeight != static_cast<long>(h) * kScreenWidth) return false;
    }
    return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= kScreenWidth && dst.y + dst.h >= kScreenHeight;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    // The clear also paints the bars around the letterboxed screen (headless has none).
    SDL_SetRenderDrawColor(renderer_, barColor_.r, barColor_.g, barColor_.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    clearIfPending();
    setView(nullptr);
    if (window_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
    frameDone_ = true;
}

const SdlRenderer::Picture* SdlRenderer::picture(const std::string& name) {
    auto rt = runtime_.find(name);
    if (rt != runtime_.end()) return &rt->second;
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second.texture ? &it->second : nullptr;
    Picture& p = pictures_[name];
    const SpriteInfo* info = assets_.sprite(name);
    if (!info) {
        std::fprintf(stderr, "picture '%s' is not in sprites.txt\n", name.c_str());
        return nullptr;
    }
    p.info = *info;
    std::string path = assets_.path(info->file);
    // Pictures are kept in the screen's own format, so that drawing them never converts
    // pixels; an opaque one (a background, a photograph) is copied rather than blended.
    if (SDL_Surface* loaded = loadCheckedSurface(path)) {
        bool noAlpha = !loaded->format->Amask && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format);
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kFormat, 0);
        SDL_FreeSurface(loaded);
        if (converted) {
            p.opaque = noAlpha ||
                       allOpaque(converted->pixels, converted->w, converted->h, converted->pitch);
            if (p.opaque && info->width == kScreenWidth && info->height == kScreenHeight) {
                p.edge = edgeColour(converted->pixels, info->width, info->height, converted->pitch);
            }
            p.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC,
                                          converted->w, converted->h);
            if (p.texture) SDL_UpdateTexture(p.texture, nullptr, converted->pixels, converted->pitch);
            SDL_FreeSurface(converted);
        }
    }
    if (!p.texture) {
        std::fprintf(stderr, "picture '%s': cannot load %s: %s\n", name.c_str(), path.c_str(),
                     SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h);
    if (w < info->frames * info->width || h < info->height)
        std::fprintf(stderr, "picture '%s': %s is %dx%d, smaller than %d frames of %dx%d\n",
                     name.c_str(), path.c_str(), w, h, info->frames, info->width, info->height);
    setFiltering(p.texture);
    return &p;
}

// Through a view, only the part of an upright picture or text inside the view's port is
// copied: SDL's software renderer would otherwise scale the whole of it first.
bool SdlRenderer::cropToView(SDL_Rect& src, SDL_FRect& dst, int flip) const {
    if (!view_) return true;
    const RectF& port = view_->port;
    return cropAxis(src.x, src.w, dst.x, dst.w, flip & SDL_FLIP_HORIZONTAL, port.x,
                    port.x + port.w) &&
           cropAxis(src.y, src.h, dst.y, dst.h, flip & SDL_FLIP_VERTICAL, port.y, port.y + port.h);
}

double SdlRenderer::viewScaleX() const {
    return view_ && view_->region.w > 0 ? view_->port.w / view_->region.w : 1;
}

double SdlRenderer::viewScaleY() const {
    return view_ && view_->region.h > 0 ? view_->port.h / view_->region.h : 1;
}

void SdlRenderer::toTarget(double& x, double& y) const {
    if (!view_) return;
    x = view_->port.x + (x - view_->region.x) * viewScaleX();
    y = view_->port.y + (y - view_->region.y) * viewScaleY();
}

void SdlRenderer::drawSprite(const std::string& sprite, int frame, double x, double y,
                             double xscale, double yscale, double angle, Color blend,
                             double alpha) {
    if (!renderer_ || alpha <= 0 || xscale == 0 || yscale == 0) return;
    const Picture* p = picture(sprite);
    if (!p) return;
    const SpriteInfo& info = p->info;
    int frames = std::max(info.frames, 1);
    int f = ((frame % frames) + frames) % frames;
    SDL_Rect src{f * info.width, 0, info.width, info.height};
    double xs = xscale * viewScaleX(), ys = yscale * viewScaleY();
    toTarget(x, y);
    // A flipped picture keeps its origin where it is: measure the origin from the other side.
    double ox = (xs < 0 ? info.width - info.originX : info.originX) * std::fabs(xs);
    double oy = (ys < 0 ? info.height - info.originY : info.originY) * std::fabs(ys);
    SDL_FRect dst{static_cast<float>(x - ox), static_cast<float>(y - oy),
                  static_cast<float>(info.width * std::fabs(xs)),
                  static_cast<float>(info.height * std::fabs(ys))};
    SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
    int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && !cropToView(src, dst, flip)) return;
    Uint8 a = toByte(alpha);
    bool turned = std::fmod(angle, 360.0) != 0;
    // An opaque picture drawn whole is copied; turned or mirrored, SDL draws it through a
    // scratch picture with transparent corners, which must blend.
    bool copy = p->opaque && a == 255 && !turned && flip == 0;
    if (copy && coversScreen(dst)) clearPending_ = false;
    // The picture a frame starts with, when it fills the screen, is its background: the bars
    // take its edge colour, so the screen seems to run on to the window's sides.
    if (window_ && clearPending_ && copy && !view_ && dst.x <= 0 && dst.y <= 0 &&
        dst.x + dst.w >= kScreenWidth && dst.y + dst.h >= kScreenHeight) {
        barColor_ = p->edge;
    }
    clearIfPending();
    SDL_SetTextureBlendMode(p->texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(p->texture, blend.r, blend.g, blend.b);
    SDL_SetTextureAlphaMod(p->texture, a);
    // An upright copy takes SDL's plain path, which scales straight onto the target.
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, p->texture, &src, &dst);
        return;
    }
    // Our angles turn counter-clockwise; SDL's turn clockwise.
    SDL_RenderCopyExF(renderer_, p->texture, &src, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawText(const std::string& font, const std::string& text, double x, double y,
                           const TextStyle& style) {
    if (!renderer_ || style.alpha <= 0 || text.empty()) return;
    const SdlText::Block& b = text_->block(font, text, style);
    if (!b.texture) return;
    clearIfPending();
    const double width = b.width * style.scale, height = b.height * style.scale;
    double left = x - (style.halign == HAlign::Center ? width / 2.0
                       : style.halign == HAlign::Right ? width : 0.0);
    double top = y - (style.valign == VAlign::Middle ? height / 2.0
                      : style.valign == VAlign::Bottom ? height : 0.0);
    toTarget(left, top);
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top),
                  static_cast<float>(width * viewScaleX()),
                  static_cast<float>(height * viewScaleY())};
    SDL_Rect src{0, 0, b.width, b.height};
    if (!cropToView(src, dst, 0)) return;
    SDL_SetTextureColorMod(b.texture, style.color.r, style.color.g, style.color.b);
    SDL_SetTextureAlphaMod(b.texture, toByte(style.alpha * style.color.a / 255.0));
    SDL_RenderCopyF(renderer_, b.texture, &src, &dst);
}

void SdlRenderer::measureText(const std::string& font, const std::string& text,
                              const TextStyle& style, double& w, double& h) {
    w = h = 0;
    if (text_) text_->measure(font, text, style, w, h);
    w *= style.scale;
    h *= style.scale;
}

void SdlRenderer::fillRect(const RectF& rect, Color color, double alpha) {
    if (!renderer_ || alpha <= 0) return;
    double x = rect.x, y = rect.y;
    toTarget(x, y);
    SDL_FRect r{static_cast<float>(x), static_cast<float>(y),
                static_cast<float>(rect.w * viewScaleX()), static_cast<float>(rect.h * viewScaleY())};
    clearIfPending();
    const Uint8 a = toByte(alpha * color.a / 255.0);
    // An opaque fill is a plain fill: the software renderer's blended one costs far more.
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::setRuntimeSprite(const std::string& name, const PixelImage& image,
                                   double originX, double originY) {
    if (!renderer_ || image.empty()) return;
    Picture& p = runtime_[name];
    if (p.texture && (p.info.width != image.width || p.info.height != image.height)) {
        SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
    }
    if (!p.texture) {
        p.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STREAMING, image.width,
                                      image.height);
        if (!p.texture) {
            std::fprintf(stderr, "picture '%s': %s\n", name.c_str(), SDL_GetError());
            runtime_.erase(name);
            return;
        }
        setFiltering(p.texture);
    }
    // Converted once here, straight into the texture, so that drawing it is a plain copy.
    void* pixels = nullptr;
    int pitch = 0;
    p.opaque = false;
    if (SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) == 0) {
        p.opaque = (toArgb(image, pixels, pitch) >> 24) == 0xff;
        SDL_UnlockTexture(p.texture);
    }
    p.info = SpriteInfo{name, "", 1, image.width, image.height, originX, originY};
}

void SdlRenderer::setView(const ViewTransform* view) {
    if (!renderer_) return;
    if (!view) {
        view_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    view_ = *view;
    SDL_Rect clip{static_cast<int>(std::lround(view->port.x)),
                  static_cast<int>(std::lround(view->port.y)),
                  static_cast<int>(std::lround(view->port.w)),
                  static_cast<int>(std::lround(view->port.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

bool SdlRenderer::readFrame(PixelImage& out) {
    if (!renderer_ || !frameDone_) return false;
    out.width = kScreenWidth;
    out.height = kScreenHeight;
    out.rgba.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(),
                                kScreenWidth * 4) == 0;
}

bool SdlRenderer::saveFrame(const std::string& path) {
    PixelImage frame;
    return readFrame(frame) && saveImagePng(path, frame);
}

}  // namespace dt
