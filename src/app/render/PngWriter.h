#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace brivell {

// 8-bit RGBA pixels: `height` rows of `width` pixels, each row `pitch` bytes after the last.
struct RgbaImage {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// The image as a PNG file's bytes, deflated with the fixed codes. Screenshots are the only
// pictures the game writes, and a writer of its own spares the program an image library.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

// False when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image);

}  // namespace brivell
