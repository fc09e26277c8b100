#pragma once
#include <map>
#include <string>
#include <vector>

namespace dt {

// What the game knows of one picture: its frames (laid side by side in one file), the size of
// one frame and the origin that its position refers to.
struct SpriteInfo {
    std::string name;
    std::string file;  // relative to the asset folder
    int frames = 1;
    int width = 0;   // of one frame
    int height = 0;
    double originX = 0;
    double originY = 0;
};

// One font: its size and the chain of faces tried in turn for each character.
struct FontInfo {
    std::string name;
    int size = 16;
    std::vector<std::string> files;  // relative to the asset folder, first face first
};

// The index of the game's pictures and fonts, read from assets/sprites.txt and assets/fonts.txt.
class AssetCatalog {
public:
    // Reads both index files under `dir`; false with `error` naming the file and line otherwise.
    bool load(const std::string& dir, std::string& error);

    const SpriteInfo* sprite(const std::string& name) const;
    const FontInfo* font(const std::string& name) const;
    const std::map<std::string, SpriteInfo>& sprites() const { return sprites_; }
    const std::map<std::string, FontInfo>& fonts() const { return fonts_; }
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& relative) const { return dir_ + "/" + relative; }

    // Adds or replaces a picture made at run time (the composed level picture).
    void addRuntimeSprite(const SpriteInfo& info) { sprites_[info.name] = info; }

private:
    std::string dir_;
    std::map<std::string, SpriteInfo> sprites_;
    std::map<std::string, FontInfo> fonts_;
};

}  // namespace dt
