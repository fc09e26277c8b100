/*
 * Gives a window its least size and its icon; a picture that fails to load costs only a line on
 * stderr.
 */
#include "platform/sdl/WindowLook.h"

#include <iostream>

#include "platform/sdl/ImageIO.h"

namespace dt {

void dressWindow(SDL_Window* window, const std::string& assetDir) {
    if (!window) return;
    SDL_SetWindowMinimumSize(window, kMinimumWindowWidth, kMinimumWindowHeight);
    const std::string icon = assetDir + "/" + kWindowIconFile;
    if (SDL_Surface* picture = loadCheckedSurface(icon)) {
        SDL_SetWindowIcon(window, picture);
        // SDL keeps its own copy of the icon, so the surface is freed here.
        SDL_FreeSurface(picture);
    } else {
        std::cerr << "doubletake: no window icon: " << icon << ": " << SDL_GetError() << "\n";
    }
}

}  // namespace dt
