#pragma once
#include <SDL.h>

#include <string>

#include "platform/Types.h"

namespace dt {

// The window never gets smaller than three quarters of the screen's size, at which the
// game's smallest text (16 px) is still 12 px high.
constexpr int kMinimumWindowWidth = kScreenWidth * 3 / 4;
constexpr int kMinimumWindowHeight = kScreenHeight * 3 / 4;

// The window's icon, relative to the asset folder: the icon theme's 128 px picture.
constexpr const char* kWindowIconFile = "icons/hicolor/128x128/apps/doubletake.png";

// Gives the game's window its least size and its icon.
void dressWindow(SDL_Window* window, const std::string& assetDir);

}  // namespace dt
