#include "platform/sdl/WindowLook.h"

#include <SDL_image.h>

#include <iostream>

namespace dt {

void dressWindow(SDL_Window* window, const std::string& assetDir) {
    if (!window) return;
    SDL_SetWindowMinimumSize(window, kMinimumWindowWidth, kMinimumWindowHeight);
    const std::string icon = assetDir + "/" + kWindowIconFile;
    if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
        SDL_SetWindowIcon(window, picture);
        SDL_FreeSurface(picture);
    } else {
        std::cerr << "doubletake: no window icon: " << IMG_GetError() << "\n";
    }
}

}  // namespace dt
