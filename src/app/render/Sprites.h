#pragma once

// The pixel art of content/sprites/, without SDL: text grids with a palette parsed into RGBA
// pixels, and the placement of every sprite in one atlas. The format is described in
// content/sprites/README.md.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brivell {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// "#rrggbb" or "#rrggbbaa"; false when the text is neither.
bool ParseHexColor(std::string_view text, Rgba& out);

struct SpriteImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // rows from the top

    Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

struct SpriteSet {
    std::vector<SpriteImage> sprites;
    std::string error;  // empty when every file read whole; names the file and line otherwise
};

// One sheet. `known` holds the sprites of the sheets read before it, which `on` and `mirror`
// may name; the sheet's sprites are appended to it.
std::string ParseSpriteSheet(std::string_view text, std::string_view fileName,
                             std::vector<SpriteImage>& known);

// Every *.txt sheet of the folder, in name order. On an error the sprites read so far stay.
SpriteSet LoadSprites(const std::filesystem::path& folder);

struct AtlasPlace {
    int x = 0, y = 0;
};
struct AtlasLayout {
    std::vector<AtlasPlace> places;  // one per sprite, in the order given
    int width = 0, height = 0;
};

// Rows of sprites left to right, a new row when the next one does not fit the width.
AtlasLayout PackAtlas(const std::vector<SpriteImage>& sprites, int width);

}  // namespace brivell
