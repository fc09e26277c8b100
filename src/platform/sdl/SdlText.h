#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/Renderer.h"
#include "platform/sdl/TtfLibrary.h"

namespace dt {

// Lays out and renders UTF-8 text with the game's font chains (each character from the first
// face that has it), keeping the rendered blocks in a small least-recently-used cache.
class SdlText {
public:
    // A rendered block of text: white on transparent, tinted when drawn.
    struct Block {
        SDL_Texture* texture = nullptr;  // null when nothing visible (or no renderer)
        int width = 0;
        int height = 0;
    };

    // `renderer` may be null: then only measuring and glyph checks work.
    SdlText(const AssetCatalog& assets, SDL_Renderer* renderer, size_t cacheSize = 256);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // True when every character of `text` is in some face of the font; else lists the missing.
    bool hasAllGlyphs(const std::string& font, const std::string& text, std::string& missing);
    // The laid-out block for a text (from the cache when it was drawn lately).
    const Block& block(const std::string& font, const std::string& text, const TextStyle& style);
    void measure(const std::string& font, const std::string& text, const TextStyle& style,
                 double& w, double& h);
    size_t cachedBlocks() const { return lru_.size(); }

private:
    struct Chain {
        std::vector<TTF_Font*> faces;
        int baseline = 0;    // from the line's top, the largest ascent of the faces
        int lineHeight = 0;  // the first face's line skip, at least every face's full height
    };
    struct Entry {
        std::string key;
        Block block;
    };

    Chain* chain(const std::string& font);
    TTF_Font* faceFor(const Chain& c, char32_t cp) const;
    // Runs of characters that share a face.
    std::vector<std::pair<TTF_Font*, std::string>> runs(const Chain& c, const std::string& text) const;
    double width(const Chain& c, const std::string& text) const;
    SDL_Surface* renderLine(const Chain& c, const std::string& text) const;
    Block make(Chain& c, const std::string& text, const TextStyle& style);

    const AssetCatalog& assets_;
    SDL_Renderer* renderer_;
    std::unique_ptr<TtfLibrary> ttf_;  // opened with the first font, closed last
    size_t cacheSize_;
    std::map<std::string, Chain> chains_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    Block empty_;
};

}  // namespace dt
