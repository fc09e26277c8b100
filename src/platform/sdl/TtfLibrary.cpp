// SDL_ttf through dlopen.
#include "platform/sdl/TtfLibrary.h"

#include <dlfcn.h>

namespace dt {
namespace {

template <typename Fn>
bool resolve(void* lib, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(lib, name));
    if (!fn) error = std::string("no ") + name + " in SDL_ttf";
    return fn != nullptr;
}

}  // namespace

TtfLibrary::TtfLibrary(const char* soname) {
    // The library stays loaded until the process ends, as a linked one would: FreeType and
    // HarfBuzz keep caches of their own.
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error_ = why ? why : "cannot open SDL_ttf";
        return;
    }
    bool all = resolve(lib, "TTF_Init", init_, error_) && resolve(lib, "TTF_Quit", quit_, error_) &&
               resolve(lib, "TTF_OpenFont", openFont, error_) &&
               resolve(lib, "TTF_CloseFont", closeFont, error_) &&
               resolve(lib, "TTF_FontAscent", fontAscent, error_) &&
               resolve(lib, "TTF_FontDescent", fontDescent, error_) &&
               resolve(lib, "TTF_FontLineSkip", fontLineSkip, error_) &&
               resolve(lib, "TTF_GlyphIsProvided32", glyphIsProvided32, error_) &&
               resolve(lib, "TTF_SizeUTF8", sizeUTF8, error_) &&
               resolve(lib, "TTF_RenderUTF8_Blended", renderUTF8Blended, error_);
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
