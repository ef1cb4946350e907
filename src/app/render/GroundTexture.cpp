/*
 * Paints a tile map's ground into one texture and copies the part in view to the renderer. Drawing
 * first checks whether the kept texture still fits the map and the detail asked for, and composes
 * it anew only when it does not. Composing works on a surface in memory, either with the atlas
 * tiles themselves or with one mean colour per tile, and then uploads the result. A missing
 * texture means there is nothing to draw.
 */
#include "app/render/GroundTexture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/SpriteAtlas.h"
#include "platform/Widgets.h"

namespace brivell {

// Has to run while the renderer still exists, as SDL_DestroyRenderer frees the textures made with
// it.
GroundTexture::~GroundTexture() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool GroundTexture::Holds(const TileMap& map, bool detail) const {
    // The address alone is not enough: rows or a legend changed in place must also lead to a new
    // picture.
    return &map == map_ && detail == detail_ && map.rows == rows_ && map.legend == legend_;
}

// The mean of the tile's opaque pixels.
SDL_Color GroundTexture::PlainColourOf(const SDL_Rect& tile) const {
    const SDL_Surface* atlas = sprites_.surface();
    unsigned r = 0, g = 0, b = 0, count = 0;
    for (int y = tile.y; y < tile.y + tile.h; ++y) {
        const auto* row = static_cast<const Uint8*>(atlas->pixels) + y * atlas->pitch;
        for (int x = tile.x; x < tile.x + tile.w; ++x) {
            const Uint8* p = row + x * 4;  // RGBA32: red, green, blue, alpha in memory
            // Mostly transparent pixels are left out, so that their hidden colour does not tint
            // the mean.
            if (p[3] < 128) continue;
            r += p[0];
            g += p[1];
            b += p[2];
            ++count;
        }
    }
    // A tile without opaque pixels takes the backdrop, which also avoids a division by zero.
    if (count == 0) return backdrop_;
    return {static_cast<Uint8>(r / count), static_cast<Uint8>(g / count),
            static_cast<Uint8>(b / count), 255};
}

void GroundTexture::Compose(const TileMap& map, bool detail) {
    ++compositions_;
    detail_ = detail;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // Null from here on, so that the early returns below leave no dangling texture. The map and
    // detail are noted before them too, so a map that gives no texture is not composed again on
    // each draw.
    texture_ = nullptr;
    map_ = &map;
    rows_ = map.rows;
    legend_ = map.legend;
    columns_ = static_cast<int>(ExtentOf(map, {}).width);
    const int rows = static_cast<int>(map.rows.size());
    if (columns_ == 0 || rows == 0) return;

    // Indexed by the character as unsigned, since a plain char may be negative. Characters without
    // a tile stay null and show the backdrop.
    std::array<const SDL_Rect*, 256> tiles{};
    std::array<Uint32, 256> plain{};
    for (const auto& [character, name] : map.legend)
        tiles[static_cast<unsigned char>(character)] = sprites_.Find(name);
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, columns_ * TexelsPerUnit,
                                                         rows * TexelsPerUnit, 32, format_);
    if (ground == nullptr) return;
    SDL_FillRect(ground, nullptr,
                 SDL_MapRGB(ground->format, backdrop_.r, backdrop_.g, backdrop_.b));
    SDL_SetSurfaceBlendMode(sprites_.surface(), SDL_BLENDMODE_BLEND);
    // One mean per character, worked out before the cells are filled, and not at all when the
    // tiles themselves are drawn.
    for (size_t i = 0; i < tiles.size() && !detail; ++i) {
        if (tiles[i] == nullptr) continue;
        const SDL_Color colour = PlainColourOf(*tiles[i]);
        plain[i] = SDL_MapRGB(ground->format, colour.r, colour.g, colour.b);
    }
    // Top row first, so that a tile taller than a cell rises over the row above it.
    for (int r = 0; r < rows; ++r) {
        const std::string& row = map.rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const SDL_Rect* tile = tiles[static_cast<unsigned char>(row[static_cast<size_t>(c)])];
            if (tile == nullptr) continue;
            if (!detail) {
                SDL_Rect cell{c * TexelsPerUnit, r * TexelsPerUnit, TexelsPerUnit, TexelsPerUnit};
                SDL_FillRect(ground, &cell,
                             plain[static_cast<unsigned char>(row[static_cast<size_t>(c)])]);
                continue;
            }
            SDL_Rect source = *tile;
            // The tile's bottom edge sits on the cell's: one 8 texels taller than a cell starts 8
            // texels above it.
            SDL_Rect at{c * TexelsPerUnit, (r + 1) * TexelsPerUnit - tile->h, tile->w, tile->h};
            SDL_BlitSurface(sprites_.surface(), &source, ground, &at);
        }
    }
    texture_ = SDL_CreateTextureFromSurface(renderer_, ground);
    SDL_FreeSurface(ground);
    if (texture_ == nullptr) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

void GroundTexture::Draw(const TileMap& map, Vec3 origin, const Camera& camera, bool detail) {
    if (!Holds(map, detail)) Compose(map, detail);
    if (texture_ == nullptr) return;
    const int rows = static_cast<int>(map.rows.size());
    const int width = columns_ * TexelsPerUnit, height = rows * TexelsPerUnit;
    // The texels in view, whole, so that each lands on whole canvas pixels.
    const float top = origin.y + static_cast<float>(rows);
    const Vec3 viewTopLeft = camera.WorldAt(0, 0);
    const Vec3 viewBottomRight = camera.WorldAt(camera.width(), camera.height());
    auto texelX = [&](float worldX) { return (worldX - origin.x) * TexelsPerUnit; };
    // World y grows upwards, texture rows downwards: with 3 rows and the origin at y 2, top is 5
    // and world y 4 lies one cell down.
    auto texelY = [&](float worldY) { return (top - worldY) * TexelsPerUnit; };
    // Rounded outwards: a view from texel 10.3 to 20.2 takes 10 up to 21. The clamp keeps to the
    // map, and a map out of view leaves an empty range.
    const int left = std::clamp(static_cast<int>(std::floor(texelX(viewTopLeft.x))), 0, width);
    const int right = std::clamp(static_cast<int>(std::ceil(texelX(viewBottomRight.x))), 0, width);
    const int upper = std::clamp(static_cast<int>(std::floor(texelY(viewTopLeft.y))), 0, height);
    const int lower = std::clamp(static_cast<int>(std::ceil(texelY(viewBottomRight.y))), 0, height);
    if (right <= left || lower <= upper) return;
    const SDL_Rect source{left, upper, right - left, lower - upper};
    constexpr float kScale = Camera::PixelsPerUnit / TexelsPerUnit;
    const SDL_FRect to{
        std::round(camera.CanvasX(origin.x + static_cast<float>(left) / TexelsPerUnit)),
        std::round(camera.CanvasY(top - static_cast<float>(upper) / TexelsPerUnit)),
        static_cast<float>(source.w) * kScale, static_cast<float>(source.h) * kScale};
    SDL_RenderCopyF(renderer_, texture_, &source, &to);
}

}  // namespace brivell
