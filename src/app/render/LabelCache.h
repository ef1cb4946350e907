#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "app/render/HitTest.h"
#include "app/render/TextLayout.h"
#include "platform/Widgets.h"

namespace brivell {

// Draws labels. Text is the costly part of a frame, so each label is rendered to a texture once
// and drawn from it until its text, size, colour, width or alignment changes. Entries belong to
// a label by its address and are dropped after a frame in which it was not drawn, so a label
// made later at a freed address is never shown with another's texture.
// Lines align as the label asks; a centred label is also centred from top to bottom in its
// rectangle, the others start at its top. The colour's alpha fades the texture as it is.
class LabelCache {
public:
    LabelCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    void Draw(const TextLabel& label, const CanvasRect& area);
    // Labels scaled to the window smoothed (linear filtering), or pixel for pixel (nearest).
    void SetSmooth(bool smooth);
    void EndFrame();
    size_t size() const { return entries_.size(); }
    // How many times a label was rendered anew since the start.
    int renders() const { return renders_; }
    // The height of the label's text as last drawn, in canvas pixels; 0 if not drawn.
    int HeightOf(const TextLabel& label) const;

private:
    struct Entry {
        std::string text;
        int fontSize = 0;
        Color color;
        int width = 0;
        TextLabel::Align align = TextLabel::Align::Left;
        int maxHeight = 0;  // what the rectangle shows of a top-aligned label; 0: all of it
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool drawn = false;
    };

    bool Matches(const Entry& entry, const TextLabel& label, int width, int maxHeight) const;
    void Render(Entry& entry);
    SDL_Surface* Compose(const Entry& entry);

    SDL_Renderer* renderer_;
    LabelFonts fonts_;
    std::unordered_map<const TextLabel*, Entry> entries_;
    int renders_ = 0;
    bool smooth_ = true;
};

}  // namespace brivell
