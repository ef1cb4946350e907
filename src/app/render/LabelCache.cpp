#include "app/render/LabelCache.h"

#include <algorithm>

#include "app/render/DrawValues.h"
#include "app/render/RichText.h"

namespace brivell {
namespace {

SDL_Color OpaqueSdl(const Color& c) {
    return {RoundedChannelByte(c.r), RoundedChannelByte(c.g), RoundedChannelByte(c.b), 255};
}

// Alpha is applied as the texture is drawn, so a fading label is not rendered again.
bool SameRgb(const Color& a, const Color& b) {
    // Compared after rounding to bytes, so a colour change too small to alter a byte causes no new
    // render.
    const SDL_Color x = OpaqueSdl(a), y = OpaqueSdl(b);
    return x.r == y.r && x.g == y.g && x.b == y.b;
}

// A font has at least one pixel; the entry keeps the size it was rendered at, so that a label
// asking for less is not rendered anew every frame.
int FontSizeOf(const TextLabel& label) {
    return std::max(1, label.fontSize);
}

// With room 100 and width 60 a centred block starts at 20; with width 130 it starts at -15 and
// hangs over on both sides.
int AlignedOffset(TextLabel::Align align, int room, int width) {
    switch (align) {
        case TextLabel::Align::Left:
            return 0;
        case TextLabel::Align::Center:
            return (room - width) / 2;
        case TextLabel::Align::Right:
            return room - width;
    }
    return 0;
}

}  // namespace

LabelCache::LabelCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fonts_(std::move(fontFile)) {}

LabelCache::~LabelCache() {
    for (auto& [label, entry] : entries_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

// A change of alpha alone still matches. The height counts only through maxHeight, so moving a
// label or resizing a centred one in height does not render it again.
bool LabelCache::Matches(const Entry& entry, const TextLabel& label, int width,
                         int maxHeight) const {
    return entry.text == label.text && entry.fontSize == FontSizeOf(label) &&
           entry.width == width && entry.align == label.align && entry.maxHeight == maxHeight &&
           SameRgb(entry.color, label.color);
}

void LabelCache::Draw(const TextLabel& label, const CanvasRect& area) {
    const int width = static_cast<int>(area.w);
    // Zero stands for no limit in Compose, so a top-aligned label in a very low rectangle gets at
    // least 1.
    const int maxHeight =
        label.align == TextLabel::Align::Center ? 0 : std::max(1, static_cast<int>(area.h));
    auto [it, made] = entries_.try_emplace(&label);
    Entry& entry = it->second;
    entry.drawn = true;
    if (made || !Matches(entry, label, width, maxHeight)) {
        entry.text = label.text;
        entry.fontSize = FontSizeOf(label);
        entry.color = label.color;
        entry.width = width;
        entry.align = label.align;
        entry.maxHeight = maxHeight;
        Render(entry);
    }
    // A label with nothing to show has no texture, but its entry still matches, so later frames do
    // not try again until the label changes.
    if (entry.texture == nullptr) return;
    // The texture is only as wide as its widest line. Compose aligns the lines within that block;
    // this places the block within the area.
    const float x = area.x + static_cast<float>(AlignedOffset(entry.align, width, entry.w));
    const float y =
        entry.align == TextLabel::Align::Center ? area.y + (area.h - entry.h) / 2 : area.y;
    // Taken from the label and not from the entry, whose stored colour may still have the alpha of
    // an earlier frame.
    SDL_SetTextureAlphaMod(entry.texture, RoundedChannelByte(label.color.a));
    // Text that runs past the bottom of its rectangle (a long fight history) is cut there.
    const int shown = entry.align == TextLabel::Align::Center
                          ? entry.h
                          : std::min(entry.h, std::max(0, static_cast<int>(area.h)));
    // Source and target have the same size, so cutting the bottom off does not squeeze the text.
    const SDL_Rect source{0, 0, entry.w, shown};
    const SDL_FRect target{x, y, static_cast<float>(entry.w), static_cast<float>(shown)};
    SDL_RenderCopyF(renderer_, entry.texture, &source, &target);
}

int LabelCache::HeightOf(const TextLabel& label) const {
    const auto it = entries_.find(&label);
    return it != entries_.end() ? it->second.h : 0;
}

void LabelCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.drawn) {
            it->second.drawn = false;
            ++it;
            continue;
        }
        // An Entry does not free its texture itself, so this has to come before the erase.
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

void LabelCache::SetSmooth(bool smooth) {
    if (smooth == smooth_) return;
    smooth_ = smooth;
    // Textures already made are switched in place, without a new render; later ones take the mode
    // in Render.
    for (auto& [label, entry] : entries_) {
        if (entry.texture != nullptr)
            SDL_SetTextureScaleMode(entry.texture,
                                    smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

void LabelCache::Render(Entry& entry) {
    ++renders_;
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    // Cleared before composing, so that a failure further down leaves an entry that Draw skips and
    // not a dangling texture.
    entry.texture = nullptr;
    entry.w = entry.h = 0;
    SDL_Surface* surface = Compose(entry);
    if (surface == nullptr) return;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) return;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Unlike the pixel art, text scaled to a small window reads better smoothed.
    SDL_SetTextureScaleMode(entry.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Surface* LabelCache::Compose(const Entry& entry) {
    // A long text (a fight's history, newest first) is laid out only as far as its rectangle
    // shows, in whole lines: every line break starts a line, so nothing after the last one that
    // fits is seen, and no line is cut in half at the rectangle's bottom.
    const int lineSkip = TTF_FontLineSkip(fonts_.Get(entry.fontSize, false));
    const size_t maxLines =
        entry.maxHeight > 0
            ? static_cast<size_t>(std::max(1, entry.maxHeight / std::max(1, lineSkip)))
            : 0;
    std::string_view shown = entry.text;
    if (maxLines > 0) {
        size_t cut = std::string_view::npos;
        size_t from = 0;
        for (size_t breaks = 0; breaks < maxLines; ++breaks) {
            cut = shown.find('\n', from);
            if (cut == std::string_view::npos) break;
            from = cut + 1;
        }
        if (cut != std::string_view::npos) shown = shown.substr(0, cut);
    }
    TextLayout layout = LayOutText(fonts_, shown, entry.fontSize, entry.width);
    const std::vector<TextRun>& runs = layout.runs;
    std::vector<TextLine>& lines = layout.lines;
    if (maxLines > 0 && lines.size() > maxLines) lines.resize(maxLines);
    int width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    const int height = static_cast<int>(lines.size()) * lineSkip;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block == nullptr) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int left = AlignedOffset(entry.align, width, lines[i].width);
        for (const PlacedPiece& piece : lines[i].pieces) {
            const TextRun& run = runs[piece.run];
            SDL_Color color = OpaqueSdl(run.hasColor ? run.color : entry.color);
            if (run.hasColor) color.a = RoundedChannelByte(run.color.a);
            SDL_Surface* text = TTF_RenderUTF8_Blended(fonts_.Get(entry.fontSize, run.italic),
                                                       piece.text.c_str(), color);
            if (text == nullptr) continue;
            // Pieces sit side by side: copy them, alpha and all, rather than blend onto nothing.
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
            SDL_Rect at{left + piece.x, static_cast<int>(i) * lineSkip, text->w, text->h};
            SDL_BlitSurface(text, nullptr, block, &at);
            SDL_FreeSurface(text);
        }
    }
    return block;
}

}  // namespace brivell
