#pragma once
#include <SDL.h>

#include <string>

namespace dt {

// Reads a picture file (PNG, JPEG or BMP) whole and decodes it into a surface only when its header declares at
// most maxWidth x maxHeight and the file is not cut short; a cut-off PNG can make the decoder
// loop forever, so no asset picture is decoded straight from its file. Null otherwise, with
// the reason in SDL_GetError().
SDL_Surface* loadCheckedSurface(const std::string& path, int maxWidth = 8192,
                                int maxHeight = 8192);

}  // namespace dt
