#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/Values.h"

namespace brivell {

class Scene;
class SceneObject;
class TextLabel;

// The desktop window: draws what the components left in their widgets. Nothing here changes the
// game's state.
class FrontEnd {
public:
    static constexpr int CanvasWidth = 720;
    static constexpr int CanvasHeight = 1280;

    // Headless runs on SDL's offscreen driver with the software renderer, for CI.
    explicit FrontEnd(bool headless);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Draws the frame; Present() shows it.
    void Draw(const Scene& scene);
    void Present() { SDL_RenderPresent(renderer_); }
    // Writes what was drawn last as a PNG; false with a message on stderr when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    struct CachedText {
        std::string text;
        int fontSize = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct Rect {
        float x, y, w, h;
    };

    void DrawWidgets(const SceneObject& object, Rect parent);
    void DrawLabel(const TextLabel& label, const Rect& area);
    CachedText& TextTexture(const TextLabel& label, int width);
    TTF_Font* FontOfSize(int size);
    void Fill(const Rect& r, const Color& c);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path fontFile_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<const TextLabel*, CachedText> texts_;
};

// The plain text of a rich-text label, its tags removed.
std::string StripRichText(const std::string& text);

}  // namespace brivell
