// The play frame's floor: the recorded draws, prepared once and drawn with plain SDL calls.
#include "plain_floor.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace bench {
namespace {

// Turns the draws of one recorded frame into a flat list of SDL copies and replays it. DrawLog
// forwards each draw to the real renderer and, while recording, also keeps it with the view in
// force; save and load carry the list and the runtime pictures through a file. The PlainSdlFrame
// constructor does the costly work once: it uploads pictures, renders texts, applies the views and
// passes each result to add, which crops it and picks its clip and blend mode. draw then only
// walks the finished list, so it can run again and again.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Clamping comes first because a value outside 0 to 1 would wrap in the cast to a byte. 0.5 gives
// 127.5, which lround takes to 128.
Uint8 toByte(double unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255)); }

bool opaquePixels(const void* pixels, int w, int h, int pitch) {
    // ANDing all pixels leaves the top byte, alpha in kFormat, at 0xff only if it is 0xff in each
    // of them; a single 0xfe shows in the result. The pitch counts bytes, so rows are stepped as
    // Uint8 before the cast.
    Uint32 all = 0xffffffff;
    for (int y = 0; y < h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
        for (int x = 0; x < w; ++x) all &= row[x];
    }
    return (all >> 24) == 0xff;
}

SDL_Texture* upload(SDL_Renderer* r, int w, int h, Uint32 from, const void* pixels, int pitch,
                    bool& opaque) {
    SDL_Texture* t = SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    // The converted rows are packed without padding, hence the pitch of w * 4 below.
    std::vector<Uint32> converted(static_cast<size_t>(w) * h);
    SDL_ConvertPixels(w, h, from, pixels, pitch, kFormat, converted.data(), w * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The flag covers the whole sheet: one translucent pixel in one frame makes all its frames
    // blend. It is left untouched when no texture could be made, so callers set it to false
    // beforehand.
    opaque = opaquePixels(converted.data(), w, h, w * 4);
    return t;
}

// Keeps the part of one axis of an upright copy that falls inside [lo, hi).
bool crop(int& s, int& sl, float& d, float& dl, double lo, double hi) {
    if (sl <= 0 || dl <= 0) return false;
    // k is target pixels per source pixel.
    double k = dl / sl, from = std::max<double>(d, lo), to = std::min<double>(d + dl, hi);
    if (to <= from) return false;
    // Both ends round outwards to whole source pixels, so the result may overhang [lo, hi) by less
    // than one scaled source pixel, which the clip rectangle cuts off. With s 0, sl 100, d -31, dl
    // 200 and the range 0 to 100, k is 2, first is 15 and last 66: the copy becomes s 15, sl 51, d
    // -1, dl 102.
    int first = std::max(0, static_cast<int>(std::floor((from - d) / k)));
    int last = std::min(sl, static_cast<int>(std::ceil((to - d) / k)));
    s += first;
    d = static_cast<float>(d + first * k);
    sl = last - first;
    dl = static_cast<float>(sl * k);
    return sl > 0;
}

}  // namespace

void DrawLog::drawSprite(const std::string& sprite, int frame, double x, double y, double xscale,
                         double yscale, double angle, dt::Color blend, double alpha) {
    if (recording_) {
        Op op;
        op.name = sprite;
        op.frame = frame;
        op.x = x, op.y = y, op.xscale = xscale, op.yscale = yscale, op.angle = angle;
        op.color = blend;
        op.alpha = alpha;
        // The view is stored by value beside the untransformed coordinates, so a later setView
        // cannot change this op.
        op.view = view_;
        ops.push_back(op);
    }
    real_.drawSprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void DrawLog::drawText(const std::string& font, const std::string& text, double x, double y,
                       const dt::TextStyle& style) {
    if (recording_) {
        Op op;
        op.kind = Op::Kind::Text;
        op.name = font;
        op.text = text;
        // The anchor point is kept as given; alignment needs the size of the rendered text and is
        // worked out in PlainSdlFrame.
        op.x = x, op.y = y;
        op.style = style;
        op.view = view_;
        ops.push_back(op);
    }
    real_.drawText(font, text, x, y, style);
}

void DrawLog::fillRect(const dt::RectF& rect, dt::Color color, double alpha) {
    if (recording_) {
        Op op;
        op.kind = Op::Kind::Rect;
        op.rect = rect;
        op.color = color;
        op.alpha = alpha;
        op.view = view_;
        ops.push_back(op);
    }
    real_.fillRect(rect, color, alpha);
}

namespace {

// The length prefix lets a string hold spaces, line breaks or raw pixel bytes: "a b" is written as
// 3:a b and a space.
void putString(std::ostream& out, const std::string& s) { out << s.size() << ':' << s << ' '; }

bool getString(std::istream& in, std::string& s) {
    size_t n = 0;
    char colon = 0;
    // Checked before the resize, so that a damaged length cannot ask for more than 64 MiB.
    if (!(in >> n >> colon) || colon != ':' || n > (64u << 20)) return false;
    s.resize(n);
    return static_cast<bool>(in.read(s.data(), static_cast<std::streamsize>(n)));
}

void putRect(std::ostream& out, const dt::RectF& r) { out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << ' '; }
bool getRect(std::istream& in, dt::RectF& r) { return static_cast<bool>(in >> r.x >> r.y >> r.w >> r.h); }

// The unary plus promotes the bytes to int; without it the stream would write them as characters.
// getColor reads through ints for the same reason.
void putColor(std::ostream& out, dt::Color c) { out << +c.r << ' ' << +c.g << ' ' << +c.b << ' ' << +c.a << ' '; }
bool getColor(std::istream& in, dt::Color& c) {
    int r, g, b, a;
    if (!(in >> r >> g >> b >> a)) return false;
    c = dt::Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                  static_cast<uint8_t>(a)};
    return true;
}

}  // namespace

bool DrawLog::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // 17 significant digits bring any double back exactly.
    out.precision(17);
    out << ops.size() << ' ' << runtime.size() << '\n';
    // The order of the fields here is the file format: load has to read them in the same order.
    for (const Op& op : ops) {
        out << static_cast<int>(op.kind) << ' ';
        putString(out, op.name);
        putString(out, op.text);
        out << op.frame << ' ' << op.x << ' ' << op.y << ' ' << op.xscale << ' ' << op.yscale << ' '
            << op.angle << ' ' << op.alpha << ' ';
        putColor(out, op.color);
        const dt::TextStyle& s = op.style;
        out << static_cast<int>(s.halign) << ' ' << static_cast<int>(s.valign) << ' ' << s.wrapWidth
            << ' ' << s.lineSep << ' ' << s.alpha << ' ' << s.scale << ' ';
        putColor(out, s.color);
        putRect(out, op.rect);
        out << (op.view ? 1 : 0) << ' ';
        if (op.view) {
            putRect(out, op.view->region);
            putRect(out, op.view->port);
        }
        out << '\n';
    }
    for (const auto& [name, rt] : runtime) {
        putString(out, name);
        out << rt.originX << ' ' << rt.originY << ' ' << rt.image.width << ' ' << rt.image.height << ' ';
        putString(out, std::string(rt.image.rgba.begin(), rt.image.rgba.end()));
        out << '\n';
    }
    return static_cast<bool>(out);
}

bool DrawLog::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    size_t nOps = 0, nRuntime = 0;
    if (!(in >> nOps >> nRuntime)) return false;
    // The old contents go only once the two counts have been read. A failure further on returns
    // false with the log partly filled.
    ops.clear();
    runtime.clear();
    for (size_t i = 0; i < nOps; ++i) {
        Op op;
        int kind = 0, halign = 0, valign = 0, hasView = 0;
        if (!(in >> kind) || !getString(in, op.name) || !getString(in, op.text)) return false;
        op.kind = static_cast<Op::Kind>(kind);
        if (!(in >> op.frame >> op.x >> op.y >> op.xscale >> op.yscale >> op.angle >> op.alpha) ||
            !getColor(in, op.color))
            return false;
        dt::TextStyle& s = op.style;
        if (!(in >> halign >> valign >> s.wrapWidth >> s.lineSep >> s.alpha >> s.scale) ||
            !getColor(in, s.color) || !getRect(in, op.rect) || !(in >> hasView))
            return false;
        s.halign = static_cast<dt::HAlign>(halign);
        s.valign = static_cast<dt::VAlign>(valign);
        if (hasView) {
            dt::ViewTransform v;
            if (!getRect(in, v.region) || !getRect(in, v.port)) return false;
            op.view = v;
        }
        ops.push_back(std::move(op));
    }
    for (size_t i = 0; i < nRuntime; ++i) {
        std::string name, pixels;
        Runtime rt;
        // The byte count must match the size, four bytes a pixel: a 2 x 3 picture needs 24. The
        // upload later reads that many without checking again.
        if (!getString(in, name) ||
            !(in >> rt.originX >> rt.originY >> rt.image.width >> rt.image.height) ||
            !getString(in, pixels) ||
            pixels.size() != static_cast<size_t>(rt.image.width) * rt.image.height * 4)
            return false;
        rt.image.rgba.assign(pixels.begin(), pixels.end());
        runtime[name] = std::move(rt);
    }
    return true;
}

PlainSdlFrame::PlainSdlFrame(const dt::AssetCatalog& assets, const DrawLog& log, SDL_Renderer* onto)
    : assets_(assets), window_(onto != nullptr) {
    // A renderer passed in stays the caller's; the destructor destroys only one made here.
    if (onto) {
        renderer_ = onto;
    } else {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, dt::kScreenWidth, dt::kScreenHeight, 32, kFormat);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    // Leaves the copy list empty, so ok() is false.
    if (!renderer_) return;
    text_ = std::make_unique<dt::SdlText>(assets, renderer_);
    // Runtime pictures enter the cache first, so texture() finds them by name before it looks
    // among the assets.
    for (const auto& [name, rt] : log.runtime) {
        bool opaque = false;
        SDL_Texture* t = upload(renderer_, rt.image.width, rt.image.height,
                                SDL_PIXELFORMAT_ABGR8888, rt.image.rgba.data(),
                                rt.image.width * 4, opaque);
        textures_[name] = {t, opaque};
    }
    for (const DrawLog::Op& op : log.ops) {
        const dt::ViewTransform* v = op.view ? &*op.view : nullptr;
        // Scale from the view's region to its port: a region 240 wide shown in a port 480 wide
        // gives 2. An empty region falls back to 1 and avoids a division by zero.
        double vx = v && v->region.w > 0 ? v->port.w / v->region.w : 1;
        double vy = v && v->region.h > 0 ? v->port.h / v->region.h : 1;
        double x = op.x, y = op.y;
        if (v) {
            x = v->port.x + (x - v->region.x) * vx;
            y = v->port.y + (y - v->region.y) * vy;
        }
        Copy c;
        if (op.kind == DrawLog::Op::Kind::Rect) {
            if (v) {
                x = v->port.x + (op.rect.x - v->region.x) * vx;
                y = v->port.y + (op.rect.y - v->region.y) * vy;
            } else {
                x = op.rect.x, y = op.rect.y;
            }
            c.dst = {static_cast<float>(x), static_cast<float>(y),
                     static_cast<float>(op.rect.w * vx), static_cast<float>(op.rect.h * vy)};
            // The draw's alpha multiplies the colour's own: 0.5 with a colour alpha of 128 gives
            // 64.
            c.mod = {op.color.r, op.color.g, op.color.b, toByte(op.alpha * op.color.a / 255.0)};
            add(c, op.view, false);
        } else if (op.kind == DrawLog::Op::Kind::Text) {
            const dt::SdlText::Block& b = text_->block(op.name, op.text, op.style);
            if (!b.texture) continue;
            const dt::TextStyle& s = op.style;
            // Alignment is applied in unscaled units, before the view: a text 100 wide centred on
            // x 240 starts at 190.
            double left = op.x - (s.halign == dt::HAlign::Center  ? b.width / 2.0
                                  : s.halign == dt::HAlign::Right ? b.width
                                                                  : 0.0);
            double top = op.y - (s.valign == dt::VAlign::Middle   ? b.height / 2.0
                                 : s.valign == dt::VAlign::Bottom ? b.height
                                                                  : 0.0);
            if (v) {
                left = v->port.x + (left - v->region.x) * vx;
                top = v->port.y + (top - v->region.y) * vy;
            }
            c.texture = b.texture;
            c.src = {0, 0, b.width, b.height};
            c.dst = {static_cast<float>(left), static_cast<float>(top),
                     static_cast<float>(b.width * vx), static_cast<float>(b.height * vy)};
            c.mod = {s.color.r, s.color.g, s.color.b, toByte(s.alpha * s.color.a / 255.0)};
            add(c, op.view, false);
        } else {
            bool opaque = false;
            c.texture = texture(op.name, opaque);
            if (!c.texture) continue;
            dt::SpriteInfo info;
            // A runtime picture is a single frame. Otherwise the asset entry must exist, since
            // texture() returned a picture for a name that is not a runtime one.
            if (auto rt = log.runtime.find(op.name); rt != log.runtime.end())
                info = dt::SpriteInfo{op.name, "", 1, rt->second.image.width,
                                      rt->second.image.height, rt->second.originX,
                                      rt->second.originY};
            else
                info = *assets.sprite(op.name);
            // Wraps the frame number both ways: of 4 frames, 5 becomes 1 and -1 becomes 3. The
            // minimum of 1 keeps the remainder from dividing by zero.
            int frames = std::max(info.frames, 1), f = ((op.frame % frames) + frames) % frames;
            double xs = op.xscale * vx, ys = op.yscale * vy;
            // A negative scale becomes a positive size plus a flip, so the origin is measured from
            // the opposite edge. Width 40, origin 10 and scale -2 give an offset of 60 in a copy
            // 80 wide.
            double ox = (xs < 0 ? info.width - info.originX : info.originX) * std::fabs(xs);
            double oy = (ys < 0 ? info.height - info.originY : info.originY) * std::fabs(ys);
            // Frames lie side by side in the sheet.
            c.src = {f * info.width, 0, info.width, info.height};
            c.dst = {static_cast<float>(x - ox), static_cast<float>(y - oy),
                     static_cast<float>(info.width * std::fabs(xs)),
                     static_cast<float>(info.height * std::fabs(ys))};
            c.centre = {static_cast<float>(ox), static_cast<float>(oy)};
            c.flip = static_cast<SDL_RendererFlip>((xs < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                   (ys < 0 ? SDL_FLIP_VERTICAL : 0));
            // SDL turns clockwise for positive angles, the recorded draws the other way. An angle
            // of 0 becomes -0.0, which still compares equal to 0 in the upright tests.
            c.angle = -op.angle;
            // Unlike rectangles and texts, a sprite ignores the alpha of its colour.
            c.mod = {op.color.r, op.color.g, op.color.b, toByte(op.alpha)};
            add(c, op.view, opaque);
        }
    }
}

PlainSdlFrame::~PlainSdlFrame() {
    // Textures go before the renderer they belong to, and the surface last, because the software
    // renderer draws into it.
    text_.reset();
    for (auto& [name, t] : textures_)
        if (t.first) SDL_DestroyTexture(t.first);
    if (renderer_ && !window_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* PlainSdlFrame::texture(const std::string& name, bool& opaque) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        opaque = it->second.second;
        return it->second.first;
    }
    const dt::SpriteInfo* info = assets_.sprite(name);
    SDL_Surface* s = info ? IMG_Load(assets_.path(info->file).c_str()) : nullptr;
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, kFormat, 0) : nullptr;
    SDL_Texture* t = c ? upload(renderer_, c->w, c->h, kFormat, c->pixels, c->pitch, opaque) : nullptr;
    if (c) SDL_FreeSurface(c);
    if (s) SDL_FreeSurface(s);
    // Failures are cached too, as null, so a missing picture is tried only once.
    textures_[name] = {t, opaque};
    return t;
}

void PlainSdlFrame::add(Copy c, const std::optional<dt::ViewTransform>& view, bool opaque) {
    bool upright = c.angle == 0 && c.flip == SDL_FLIP_NONE;
    if (view) {
        const dt::RectF& p = view->port;
        c.clip = SDL_Rect{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                          static_cast<int>(std::lround(p.w)), static_cast<int>(std::lround(p.h))};
        // Only upright pictures are cropped, and one wholly outside the port is dropped. Turned or
        // mirrored copies and filled rectangles rely on the clip alone.
        if (upright && c.texture &&
            !(crop(c.src.x, c.src.w, c.dst.x, c.dst.w, p.x, p.x + p.w) &&
              crop(c.src.y, c.src.h, c.dst.y, c.dst.h, p.y, p.y + p.h)))
            return;
    }
    // Copying without blending gives the same result only if the pixels and the alpha modulation
    // are both fully opaque.
    c.mode = opaque && upright && c.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Decided by the first copy kept: on the headless surface, clearing is skipped if that copy is
    // opaque, unclipped and covers the whole screen.
    if (copies_.empty())
        clear_ = window_ || !(c.mode == SDL_BLENDMODE_NONE && !c.clip && c.dst.x <= 0 && c.dst.y <= 0 &&
                   c.dst.x + c.dst.w >= dt::kScreenWidth && c.dst.y + c.dst.h >= dt::kScreenHeight);
    copies_.push_back(c);
}

void PlainSdlFrame::draw() {
    if (clear_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    bool clipped = false;
    for (const Copy& c : copies_) {
        // The clip stays set in the renderer, so it is touched only when this copy has one or the
        // previous copy left one behind.
        if (c.clip || clipped) SDL_RenderSetClipRect(renderer_, c.clip ? &*c.clip : nullptr);
        clipped = c.clip.has_value();
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
            SDL_RenderFillRectF(renderer_, &c.dst);
            continue;
        }
        // Mode, colour and alpha belong to the texture, and several copies may share one, so they
        // are set anew for each copy.
        SDL_SetTextureBlendMode(c.texture, c.mode);
        SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(c.texture, c.mod.a);
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, c.texture, &c.src, &c.dst);
        else
            SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dst, c.angle, &c.centre, c.flip);
    }
    // The next call starts with clipped false and would not lift a clip left over from this one.
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may queue draws; the flush makes the headless target do the work within this call, where
    // it is timed.
    if (window_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
}

}  // namespace bench
