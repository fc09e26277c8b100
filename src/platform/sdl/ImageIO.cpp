// Picture decoding and PNG writing through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "platform/PixelImage.h"
#include "platform/sdl/PictureCheck.h"

namespace dt {
namespace {

bool fromSurface(SDL_Surface* loaded, PixelImage& out) {
    out = PixelImage{};
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                    static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace

bool loadImageFile(const std::string& path, PixelImage& out) {
    // No picture of the game comes near this; a header that claims more is damaged.
    constexpr int kMaxSide = 8192;
    return loadImageFileWithin(path, kMaxSide, kMaxSide, out);
}

bool loadImageFileWithin(const std::string& path, int maxWidth, int maxHeight, PixelImage& out) {
    out = PixelImage{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The largest picture allowed, stored without compression, bounds the file.
    const size_t cap = static_cast<size_t>(maxWidth) * maxHeight * 4 + 65536;
    std::string bytes;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes.append(buf, static_cast<size_t>(in.gcount()));
        if (bytes.size() > cap) return false;
    }
    int w = 0, h = 0;
    if (!PictureCheck::declaredSize(bytes, w, h) || w < 1 || h < 1 || w > maxWidth ||
        h > maxHeight) {
        return false;
    }
    const bool jpeg = static_cast<unsigned char>(bytes[0]) == 0xff;
    if (jpeg && bytes.compare(bytes.size() - 2, 2, "\xff\xd9") != 0) return false;
    if (!PictureCheck::wholePng(bytes)) return false;
    return loadImageMemory(bytes, out) && out.width == w && out.height == h;
}

bool loadImageMemory(const std::string& bytes, PixelImage& out) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, out);
}

bool saveImagePng(const std::string& path, const PixelImage& image) {
    if (image.empty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace dt
