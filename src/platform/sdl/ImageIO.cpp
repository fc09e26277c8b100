// Picture decoding and PNG writing: bitmaps through SDL itself, PNG and JPEG through SDL_image,
// which is opened with the first of them rather than linked.
#include "platform/sdl/ImageIO.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/PixelImage.h"
#include "platform/sdl/PictureCheck.h"
#include "platform/sdl/SharedLibrary.h"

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

unsigned long le32(const std::string& b, size_t i) {
    unsigned long v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(b[i + k]);
    return v;
}

// The size a Windows bitmap declares, and whether the file holds all the bytes its file header
// counts. False when the bytes are not a bitmap whose headers can be read.
bool bitmapSize(const std::string& b, int& w, int& h, bool& whole) {
    if (b.size() < 26 || b.compare(0, 2, "BM") != 0) return false;
    const unsigned long infoSize = le32(b, 14);
    if (infoSize == 12) {  // the old core header: 16-bit sides
        w = static_cast<int>(le32(b, 18) & 0xffff);
        h = static_cast<int>(le32(b, 18) >> 16);
    } else if (infoSize >= 40) {
        w = static_cast<int32_t>(le32(b, 18));
        h = static_cast<int32_t>(le32(b, 22));
        if (h < 0 && h != INT32_MIN) h = -h;  // rows stored top down
    } else {
        return false;
    }
    whole = le32(b, 2) <= b.size();
    return true;
}

// The whole file in `bytes`, when it is a PNG, JPEG or BMP no larger than maxWidth x maxHeight (its
// declared size in w, h) that is not cut short; false with the reason in SDL_GetError().
bool readWholePicture(const std::string& path, int maxWidth, int maxHeight, std::string& bytes,
                      int& w, int& h) {
    bytes.clear();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        SDL_SetError("cannot open the file");
        return false;
    }
    // The largest picture allowed, stored without compression, bounds the file. Read in one
    // go into room made for the whole file: the loading picture is the first frame's.
    const size_t cap = static_cast<size_t>(maxWidth) * maxHeight * 4 + 65536;
    struct stat info {};
    if (fstat(fileno(in), &info) == 0 && info.st_size > 0)
        bytes.resize(std::min(static_cast<size_t>(info.st_size), cap + 1));
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in);
    bytes.resize(got);
    char buf[65536];
    for (size_t n; bytes.size() <= cap && (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        bytes.append(buf, n);  // a file still growing, or one fstat could not size
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        SDL_SetError("cannot read the file");
        return false;
    }
    if (bytes.size() > cap) {
        SDL_SetError("larger than any picture of %dx%d", maxWidth, maxHeight);
        return false;
    }
    bool whole = true;
    if (!PictureCheck::declaredSize(bytes, w, h) && !bitmapSize(bytes, w, h, whole)) {
        SDL_SetError("not a PNG, JPEG or BMP picture");
        return false;
    }
    if (w < 1 || h < 1 || w > maxWidth || h > maxHeight) {
        SDL_SetError("declares %dx%d, not within 1x1 to %dx%d", w, h, maxWidth, maxHeight);
        return false;
    }
    const bool jpeg = static_cast<unsigned char>(bytes[0]) == 0xff;
    if (!whole || (jpeg && bytes.compare(bytes.size() - 2, 2, "\xff\xd9") != 0) ||
        !PictureCheck::wholePng(bytes)) {
        SDL_SetError("cut short or damaged");
        return false;
    }
    return true;
}

// The two functions of SDL_image the game calls, looked up with the first PNG or JPEG and then
// kept: the launch's picture is a bitmap, so the first frame does not wait for SDL_image and the
// libraries it brings (libpng, libjpeg, libtiff, libwebp...).
class ImageLibrary {
public:
    using LoadFn = SDL_Surface* (*)(SDL_RWops*, int);
    using SavePngFn = int (*)(SDL_Surface*, const char*);

    ImageLibrary() {
        lib_.resolve("IMG_Load_RW", load_);
        lib_.resolve("IMG_SavePNG", savePng_);
    }
    // Null, with the reason in SDL_GetError(), when the library or the function is missing.
    LoadFn load() const { return function(load_); }
    SavePngFn savePng() const { return function(savePng_); }

private:
    template <typename Fn>
    Fn function(Fn fn) const {
        if (fn) return fn;
        if (lib_.opened())
            SDL_SetError("%s", lib_.error().c_str());
        else
            SDL_SetError("cannot open SDL_image: %s", lib_.error().c_str());
        return nullptr;
    }

    SharedLibrary lib_{"libSDL2_image-2.0.so.0", "SDL_image"};
    LoadFn load_ = nullptr;
    SavePngFn savePng_ = nullptr;
};

const ImageLibrary& imageLibrary() {
    static const ImageLibrary library;  // pictures are decoded on the HTTP worker too
    return library;
}

SDL_Surface* decodeMemory(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
    if (!PictureCheck::wholePng(bytes)) {
        SDL_SetError("the PNG is cut short or damaged");
        return nullptr;
    }
    const bool bitmap = bytes.compare(0, 2, "BM") == 0;
    ImageLibrary::LoadFn load = bitmap ? nullptr : imageLibrary().load();
    if (!bitmap && !load) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    return bitmap ? SDL_LoadBMP_RW(rw, 1) : load(rw, 1);
}

}  // namespace

bool loadImageFile(const std::string& path, PixelImage& out) {
    // No picture of the game comes near this; a header that claims more is damaged.
    constexpr int kMaxSide = 8192;
    return loadImageFileWithin(path, kMaxSide, kMaxSide, out);
}

bool loadImageFileWithin(const std::string& path, int maxWidth, int maxHeight, PixelImage& out) {
    out = PixelImage{};
    std::string bytes;
    int w = 0, h = 0;
    if (!readWholePicture(path, maxWidth, maxHeight, bytes, w, h)) return false;
    return loadImageMemory(bytes, out) && out.width == w && out.height == h;
}

bool loadImageMemory(const std::string& bytes, PixelImage& out) {
    return fromSurface(decodeMemory(bytes), out);
}

SDL_Surface* loadCheckedSurface(const std::string& path, int maxWidth, int maxHeight) {
    std::string bytes;
    int w = 0, h = 0;
    if (!readWholePicture(path, maxWidth, maxHeight, bytes, w, h)) return nullptr;
    SDL_Surface* s = decodeMemory(bytes);
    if (s && (s->w != w || s->h != h)) {
        SDL_FreeSurface(s);
        SDL_SetError("decodes to another size than its header declares");
        return nullptr;
    }
    return s;
}

bool saveImagePng(const std::string& path, const PixelImage& image) {
    if (image.empty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    ImageLibrary::SavePngFn save = imageLibrary().savePng();
    bool ok = save && save(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace dt
