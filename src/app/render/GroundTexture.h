#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "app/render/Camera.h"

namespace brivell {

class SpriteAtlas;
class TileMap;

// A land's ground composed once into one opaque texture, a sprite pixel per texel, and drawn
// with a single copy of the part in view: far cheaper for a software renderer than a copy per
// tile. It is composed again only when the map's rows or legend change, or its detail: without
// detail each tile is the plain colour of its sprite.
class GroundTexture {
public:
    static constexpr int TexelsPerUnit = 16;

    // `format` is the window's: a software renderer copies that fastest.
    GroundTexture(SDL_Renderer* renderer, Uint32 format, const SpriteAtlas& sprites,
                  SDL_Color backdrop)
        : renderer_(renderer), format_(format), sprites_(sprites), backdrop_(backdrop) {}
    ~GroundTexture();
    GroundTexture(const GroundTexture&) = delete;
    GroundTexture& operator=(const GroundTexture&) = delete;

    void Draw(const TileMap& map, Vec3 origin, const Camera& camera, bool detail = true);
    // How many times a ground was composed since the start.
    int compositions() const { return compositions_; }

private:
    bool Holds(const TileMap& map, bool detail) const;
    void Compose(const TileMap& map, bool detail);
    SDL_Color PlainColourOf(const SDL_Rect& tile) const;

    SDL_Renderer* renderer_;
    Uint32 format_;
    const SpriteAtlas& sprites_;
    SDL_Color backdrop_;
    SDL_Texture* texture_ = nullptr;
    const TileMap* map_ = nullptr;
    std::vector<std::string> rows_;
    std::vector<std::pair<char, std::string>> legend_;
    int columns_ = 0;
    bool detail_ = true;
    int compositions_ = 0;
};

}  // namespace brivell
