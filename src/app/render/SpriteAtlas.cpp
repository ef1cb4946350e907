/*
 * Packs all the sprites into one surface in memory, makes the texture from it and remembers each
 * sprite's rectangle by name. The constructor does all the work; afterwards the atlas is only
 * read.
 */
#include "app/render/SpriteAtlas.h"

#include <cstring>
#include <stdexcept>

#include "app/render/Sprites.h"

static_assert(sizeof(brivell::Rgba) == 4, "sprite pixels are copied as RGBA32");

namespace brivell {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, const std::vector<SpriteImage>& sprites) {
    // Without sprites both surface and texture stay null and Find finds nothing.
    if (sprites.empty()) return;
    const AtlasLayout layout = PackAtlas(sprites, Width);
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* surface = surface_;
    if (surface == nullptr)
        throw std::runtime_error(std::string("no memory for the sprites: ") + SDL_GetError());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteImage& sprite = sprites[i];
        const AtlasPlace place = layout.places[i];
        for (int y = 0; y < sprite.height; ++y) {
            // The pitch is in bytes and may exceed width * 4, so each row is addressed and copied
            // by itself.
            auto* row =
                static_cast<Uint8*>(surface->pixels) + (place.y + y) * surface->pitch + place.x * 4;
            std::memcpy(row, &sprite.pixels[static_cast<size_t>(y * sprite.width)],
                        static_cast<size_t>(sprite.width) * 4);
        }
        places_.emplace(sprite.name, SDL_Rect{place.x, place.y, sprite.width, sprite.height});
    }
    // ARGB is what software blending is quickest at.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Should the conversion fail, the RGBA surface serves as well; freeing a null surface does
    // nothing.
    texture_ = SDL_CreateTextureFromSurface(renderer, argb != nullptr ? argb : surface);
    SDL_FreeSurface(argb);
    if (texture_ == nullptr)
        throw std::runtime_error(std::string("cannot make the sprite texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

// Must run before the renderer is destroyed, as SDL destroys a renderer's textures with it.
SpriteAtlas::~SpriteAtlas() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_FreeSurface(surface_);
}

// Looks up by view without building a string. The pointer holds as long as the atlas does, since
// no places are added after construction.
const SDL_Rect* SpriteAtlas::Find(std::string_view name) const {
    const auto it = places_.find(name);
    return it == places_.end() ? nullptr : &it->second;
}

}  // namespace brivell
