#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace dt {

// SDL_ttf opened at run time, when the first text is laid out, so the launch does not load it
// and its font chain (FreeType, HarfBuzz, GLib): the first frame shows a picture only. The few
// functions the text drawing calls, each resolved once; TTF_Init is called on a good load.
class TtfLibrary {
public:
    // Opens `soname` and resolves every function; loaded() is false when the library or any
    // function is missing, or it cannot start, and error() then says why.
    explicit TtfLibrary(const char* soname = "libSDL2_ttf-2.0.so.0");
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    bool loaded() const { return loaded_; }
    const std::string& error() const { return error_; }

    TTF_Font* (*openFont)(const char* file, int ptsize) = nullptr;
    void (*closeFont)(TTF_Font*) = nullptr;
    int (*fontAscent)(const TTF_Font*) = nullptr;
    int (*fontDescent)(const TTF_Font*) = nullptr;
    int (*fontLineSkip)(const TTF_Font*) = nullptr;
    int (*glyphIsProvided32)(TTF_Font*, Uint32 ch) = nullptr;
    int (*sizeUTF8)(TTF_Font*, const char* text, int* w, int* h) = nullptr;
    SDL_Surface* (*renderUTF8Blended)(TTF_Font*, const char* text, SDL_Color fg) = nullptr;

private:
    int (*init_)() = nullptr;
    void (*quit_)() = nullptr;
    bool loaded_ = false;
    std::string error_;
};

}  // namespace dt
