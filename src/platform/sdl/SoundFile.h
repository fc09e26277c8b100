#pragma once
#include <memory>
#include <string>

#include "platform/sdl/SoundMixer.h"

namespace dt {

// Reads a sound file whole into the mixer's format: Ogg Vorbis, or a WAV file whatever its
// name. Null, with the reason in `error`, when it cannot be read.
std::shared_ptr<const Sound> loadSound(const std::string& path, std::string& error);

// Opens an Ogg Vorbis file as looping music in the mixer's format. Null, with the reason in
// `error`, when it cannot be opened.
std::unique_ptr<MusicStream> openMusic(const std::string& path, std::string& error);

}  // namespace dt
