#pragma once
// Small files the SDL backend tests write for themselves: a temporary folder, pictures and
// sounds.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/PixelImage.h"
#include "support/TempDir.h"

namespace dt::testing {

using TempDir = dt::test::TempDir;

// An image of one colour.
inline PixelImage solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    return img;
}

// A mono 16-bit WAV of silence lasting `seconds` (the game reads a WAV whatever its name).
inline std::string silentWav(double seconds, int rate = 8000) {
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    uint32_t data = samples * 2;
    std::string w;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { w += static_cast<char>(v); w += static_cast<char>(v >> 8); };
    w += "RIFF"; u32(36 + data); w += "WAVE";
    w += "fmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    w += "data"; u32(data);
    w.append(data, '\0');
    return w;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace dt::testing
