// SDL_ttf through dlopen.
#include "platform/sdl/TtfLibrary.h"

#include "platform/sdl/SharedLibrary.h"

namespace dt {

TtfLibrary::TtfLibrary(const char* soname) {
    // The library stays loaded until the process ends, as a linked one would: FreeType and
    // HarfBuzz keep caches of their own.
    SharedLibrary lib(soname, "SDL_ttf");
    bool all = lib.opened() && lib.resolve("TTF_Init", init_) && lib.resolve("TTF_Quit", quit_) &&
               lib.resolve("TTF_OpenFont", openFont) && lib.resolve("TTF_CloseFont", closeFont) &&
               lib.resolve("TTF_FontAscent", fontAscent) &&
               lib.resolve("TTF_FontDescent", fontDescent) &&
               lib.resolve("TTF_FontLineSkip", fontLineSkip) &&
               lib.resolve("TTF_GlyphIsProvided32", glyphIsProvided32) &&
               lib.resolve("TTF_SizeUTF8", sizeUTF8) &&
               lib.resolve("TTF_RenderUTF8_Blended", renderUTF8Blended);
    error_ = lib.error();
    if (!all) return;
    if (init_() != 0) {
        error_ = SDL_GetError();
        return;
    }
    loaded_ = true;
}

TtfLibrary::~TtfLibrary() {
    if (loaded_) quit_();
}

}  // namespace dt
