// Opening links through SDL.
#include "platform/sdl/SdlLinks.h"

#include <SDL.h>

#include <cstdio>

namespace dt {

// SDL_OpenURL returns 0 on success, which becomes true here.
SdlLinks::SdlLinks()
    : opener_([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

void SdlLinks::open(const std::string& url) {
    // Checked before opener_ runs, so a replacement opener also gets only accepted addresses.
    if (!isSafeLink(url)) {
        std::fprintf(stderr, "link refused: not an http(s) or store address\n");
        return;
    }
    if (!opener_(url)) std::fprintf(stderr, "link could not be opened: %s\n", SDL_GetError());
}

}  // namespace dt
