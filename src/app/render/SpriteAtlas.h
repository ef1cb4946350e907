#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brivell {

struct SpriteImage;

// Every sprite in one texture (and a copy in memory), found by name.
class SpriteAtlas {
public:
    static constexpr int Width = 256;

    SpriteAtlas(SDL_Renderer* renderer, const std::vector<SpriteImage>& sprites);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The sprite's place in the texture, or null when there is no such sprite.
    const SDL_Rect* Find(std::string_view name) const;
    SDL_Texture* texture() const { return texture_; }
    // The same pixels in memory, for composing larger pictures from sprites.
    SDL_Surface* surface() const { return surface_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, SDL_Rect, NameHash, std::equal_to<>> places_;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace brivell
