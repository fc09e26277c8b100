// Text drawing with SDL_ttf font chains; the library is opened with the first font.
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/TextLayout.h"

namespace dt {

// Turns text in a named font into one texture per block and keeps recent blocks for reuse. block()
// answers from the cache, or loads the font's chain and calls make(), which breaks the text into
// lines, renders each with renderLine() and joins them. Measuring and rendering both split a line
// with runs(), so their widths agree. The cache holds at least one block, because block() returns
// the front entry after evicting from the back.
SdlText::SdlText(const AssetCatalog& assets, SDL_Renderer* renderer, size_t cacheSize)
    : assets_(assets), renderer_(renderer), cacheSize_(std::max<size_t>(cacheSize, 1)) {}

// Runs while ttf_ still exists, as closing the faces needs it. The renderer must still be alive
// too, since SDL frees a renderer's textures along with it.
SdlText::~SdlText() {
    for (Entry& e : lru_)
        if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    for (auto& [name, c] : chains_)
        for (TTF_Font* f : c.faces) ttf_->closeFont(f);
}

SdlText::Chain* SdlText::chain(const std::string& font) {
    auto it = chains_.find(font);
    if (it != chains_.end()) return it->second.faces.empty() ? nullptr : &it->second;
    // The empty chain is stored before anything can fail, so an unusable font is reported once and
    // later calls return null at once. Map entries do not move, so returned pointers stay valid as
    // fonts are added.
    Chain& c = chains_[font];
    if (!ttf_) {
        ttf_ = std::make_unique<TtfLibrary>();
        if (!ttf_->loaded()) std::fprintf(stderr, "text: %s\n", ttf_->error().c_str());
    }
    if (!ttf_->loaded()) return nullptr;
    const FontInfo* info = assets_.font(font);
    if (!info) {
        std::fprintf(stderr, "text: no font '%s' in fonts.txt\n", font.c_str());
        return nullptr;
    }
    for (const std::string& file : info->files) {
        std::string path = assets_.path(file);
        TTF_Font* f = ttf_->openFont(path.c_str(), info->size);
        if (!f) {
            std::fprintf(stderr, "text: cannot open %s: %s\n", path.c_str(), SDL_GetError());
            continue;
        }
        c.faces.push_back(f);
    }
    if (c.faces.empty()) return nullptr;
    int depth = 0;
    // Descents are negative, below the baseline. Ascents 20 and 24 with descents -6 and -5 give
    // baseline 24 and depth 6, so the line is at least 30 high even if the first face skips only
    // 28.
    for (TTF_Font* f : c.faces) {
        c.baseline = std::max(c.baseline, ttf_->fontAscent(f));
        depth = std::max(depth, -ttf_->fontDescent(f));
    }
    c.lineHeight = std::max(ttf_->fontLineSkip(c.faces.front()), c.baseline + depth);
    return &c;
}

TTF_Font* SdlText::faceFor(const Chain& c, char32_t cp) const {
    for (TTF_Font* f : c.faces)
        if (ttf_->glyphIsProvided32(f, static_cast<Uint32>(cp))) return f;
    return c.faces.front();  // draws the first face's box for a character no face has
}

std::vector<std::pair<TTF_Font*, std::string>> SdlText::runs(const Chain& c,
                                                             const std::string& text) const {
    std::vector<std::pair<TTF_Font*, std::string>> out;
    for (char32_t cp : TextLayout::decode(text)) {
        if (cp < 0x20) continue;
        // A space stays with the face before it, so words in one face form a single run; only a
        // leading space is looked up.
        TTF_Font* f = cp == ' ' && !out.empty() ? out.back().first : faceFor(c, cp);
        if (out.empty() || out.back().first != f) out.emplace_back(f, std::string());
        TextLayout::append(out.back().second, cp);
    }
    return out;
}

double SdlText::width(const Chain& c, const std::string& text) const {
    int total = 0;
    for (auto& [face, run] : runs(c, text)) {
        int w = 0, h = 0;
        if (ttf_->sizeUTF8(face, run.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

SDL_Surface* SdlText::renderLine(const Chain& c, const std::string& text) const {
    int w = static_cast<int>(width(c, text));
    if (w <= 0) return nullptr;
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, w, c.lineHeight, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!line) return nullptr;
    SDL_FillRect(line, nullptr, 0);
    int x = 0;
    for (auto& [face, run] : runs(c, text)) {
        SDL_Surface* s = ttf_->renderUTF8Blended(face, run.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // Copies the glyphs' alpha unchanged; blending onto the cleared black surface would darken
        // their edges.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        // Puts all faces on one baseline: with baseline 24, a face of ascent 20 starts 4 rows
        // down.
        SDL_Rect at{x, c.baseline - ttf_->fontAscent(face), s->w, s->h};
        SDL_BlitSurface(s, nullptr, line, &at);
        int rw = 0, rh = 0;
        ttf_->sizeUTF8(face, run.c_str(), &rw, &rh);
        x += rw;
        SDL_FreeSurface(s);
    }
    return line;
}

SdlText::Block SdlText::make(Chain& c, const std::string& text, const TextStyle& style) {
    auto widthOf = [&](const std::string& s) { return width(c, s); };
    std::vector<std::string> lines = TextLayout::lines(text, style.wrapWidth, widthOf);
    int sep = style.lineSep > 0 ? static_cast<int>(std::lround(style.lineSep)) : c.lineHeight;
    Block b;
    std::vector<int> widths;
    for (const std::string& l : lines) {
        widths.push_back(static_cast<int>(widthOf(l)));
        b.width = std::max(b.width, widths.back());
    }
    b.height = static_cast<int>(lines.size() - 1) * sep + c.lineHeight;
    if (!renderer_ || b.width <= 0) return b;
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!all) return b;
    // Transparent white: blending white glyphs onto it keeps their edges white.
    SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* line = renderLine(c, lines[i]);
        if (!line) continue;
        int x = style.halign == HAlign::Left     ? 0
                : style.halign == HAlign::Center ? (b.width - widths[i]) / 2
                                                 : b.width - widths[i];
        // Lines overlap when sep is less than the line height; blending keeps the clear top rows
        // of one from erasing the bottom of the line above.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_Rect at{x, static_cast<int>(i) * sep, line->w, line->h};
        SDL_BlitSurface(line, nullptr, all, &at);
        SDL_FreeSurface(line);
    }
    b.texture = SDL_CreateTextureFromSurface(renderer_, all);
    if (b.texture) {
        SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);  // smooth in a scaled window
    }
    SDL_FreeSurface(all);
    return b;
}

const SdlText::Block& SdlText::block(const std::string& font, const std::string& text,
                                     const TextStyle& style) {
    char layout[96];
    std::snprintf(layout, sizeof layout, "\x1f%.3f\x1f%.3f\x1f%d", style.wrapWidth, style.lineSep,
                  static_cast<int>(style.halign));
    // The text comes last, so it may hold any character. Widths that agree to three decimals share
    // a block.
    std::string key = font + layout + "\x1f" + text;
    auto it = index_.find(key);
    if (it != index_.end()) {
        // Moving the list node leaves its iterator valid, so index_ needs no update.
        lru_.splice(lru_.begin(), lru_, it->second);
        return lru_.front().block;
    }
    Chain* c = chain(font);
    if (!c) return empty_;
    lru_.push_front(Entry{key, make(*c, text, style)});
    index_[key] = lru_.begin();
    // The reference returned below lasts only until later calls push its block out here, which
    // destroys the texture.
    while (lru_.size() > cacheSize_) {
        if (lru_.back().block.texture) SDL_DestroyTexture(lru_.back().block.texture);
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return lru_.front().block;
}

void SdlText::measure(const std::string& font, const std::string& text, const TextStyle& style,
                      double& w, double& h) {
    // With a renderer this also renders the text, so drawing it next finds it cached. An unusable
    // font measures 0 by 0.
    const Block& b = block(font, text, style);
    w = b.width;
    h = b.height;
}

bool SdlText::hasAllGlyphs(const std::string& font, const std::string& text,
                           std::string& missing) {
    missing.clear();
    Chain* c = chain(font);
    if (!c) {
        missing = text;
        return false;
    }
    for (char32_t cp : TextLayout::decode(text)) {
        if (cp < 0x20) continue;
        bool found = false;
        // Asks the faces directly, because faceFor() falls back to the first face and would hide a
        // missing character.
        for (TTF_Font* f : c->faces) found = found || ttf_->glyphIsProvided32(f, cp);
        if (!found) TextLayout::append(missing, cp);
    }
    return missing.empty();
}

}  // namespace dt
