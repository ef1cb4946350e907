/*
 * Opens an SDL window and paints a scene's widgets on a canvas of fixed size. Draw walks the
 * object tree from the roots, and each object hands its rectangle down as the origin for its
 * children. Label text is rendered in white, kept as one texture per label and tinted while
 * drawing, so a new colour needs no new rendering. Fonts are kept by size until the destructor,
 * which releases everything in dependency order.
 */
#include "app/FrontEnd.h"

#include <SDL_image.h>

#include <cstdio>
#include <stdexcept>

#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace brivell {
namespace {

constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// The first path that exists wins.
std::filesystem::path FindFont() {
    for (const char* candidate : kFontCandidates) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    throw std::runtime_error("no DejaVu Sans font found; install the package fonts-dejavu-core");
}

SDL_Color ToSdl(const Color& c) {
    // Values outside 0 to 1 are clamped, and the fraction is cut off: 0.5 gives 127.
    auto channel = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

// Drops only colour and italic tags; other text in angle brackets stays as it is, and so does a
// lone bracket, as in "2 < 3".
std::string StripRichText(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            const std::string_view tag = std::string_view(text).substr(i, close - i + 1);
            const bool known =
                tag.starts_with("<color=") || tag == "</color>" || tag == "<i>" || tag == "</i>";
            // Without a closing bracket the tag runs to the end of the text, so an unfinished
            // colour tag is kept as plain text.
            if (close != std::string::npos && known) {
                // The loop's own step then moves past the closing bracket.
                i = close;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

FrontEnd::FrontEnd(bool headless) {
    // SDL chooses its video driver during SDL_Init, so the hint must come first.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    fontFile_ = FindFont();
    window_ = SDL_CreateWindow("Brivell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                               SDL_WINDOW_RESIZABLE | (headless ? SDL_WINDOW_HIDDEN : 0));
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    const Uint32 flags = headless ? SDL_RENDERER_SOFTWARE : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // When SDL's own choice of renderer fails, the software one still lets the game draw.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    }
    // All drawing uses canvas units, which SDL scales to the window: at 450 by 800 both axes
    // shrink by 0.625, and other shapes keep the proportions.
    SDL_RenderSetLogicalSize(renderer_, CanvasWidth, CanvasHeight);
    // Without blending, Fill would ignore the alpha of a colour.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

FrontEnd::~FrontEnd() {
    // Textures belong to the renderer and must go before it, and fonts must close before TTF_Quit.
    for (auto& [label, cached] : texts_)
        SDL_DestroyTexture(cached.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_Quit();
}

void FrontEnd::Draw(const Scene& scene) {
    SDL_SetRenderDrawColor(renderer_, 0x3b, 0x5d, 0x38, 0xff);
    SDL_RenderClear(renderer_);
    const Rect canvas{0, 0, CanvasWidth, CanvasHeight};
    for (const SceneObject* root : scene.roots())
        DrawWidgets(*root, canvas);
}

void FrontEnd::DrawWidgets(const SceneObject& object, Rect parent) {
    // An inactive object hides its whole subtree.
    if (!object.activeSelf()) return;
    Rect area = parent;
    if (const auto* rect = object.Get<UiRect>()) {
        // Positions are relative to the parent: a rect at (10, 20) in a parent at (100, 50) lands
        // at (110, 70). An object without a UiRect passes its parent's area on.
        area = {parent.x + rect->x, parent.y + rect->y, rect->w, rect->h};
    }
    if (const auto* image = object.Get<Image>()) {
        // The fill shrinks from the right: 0.25 of a width of 200 paints the left 50. The label
        // and the children still get the full area.
        Fill({area.x, area.y, area.w * image->fillAmount, area.h}, image->color);
    }
    if (const auto* label = object.Get<TextLabel>()) DrawLabel(*label, area);
    // Children come last, so they cover their parent's image and label.
    for (const SceneObject* child : object.children())
        DrawWidgets(*child, area);
}

void FrontEnd::Fill(const Rect& r, const Color& c) {
    const SDL_Color color = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect box{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &box);
}

TTF_Font* FrontEnd::FontOfSize(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    // Each size is opened once, at its first use.
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), size);
    if (font == nullptr) throw std::runtime_error("cannot open the font " + fontFile_.string());
    fonts_.emplace(size, font);
    return font;
}

FrontEnd::CachedText& FrontEnd::TextTexture(const TextLabel& label, int width) {
    // A label not seen before gets an empty entry here, whose null texture forces a rendering.
    // References into the map stay valid when it grows.
    CachedText& cached = texts_[&label];
    // Text is the costly part of a frame: a label is rendered again only when it changes.
    if (cached.texture != nullptr && cached.text == label.text &&
        cached.fontSize == label.fontSize) {
        return cached;
    }
    // The old texture is freed before its pointer is overwritten, or it would leak.
    if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
    cached = {label.text, label.fontSize, nullptr, 0, 0};
    const std::string plain = StripRichText(label.text);
    // An empty or failed text keeps a null texture, which DrawLabel skips and the next frame tries
    // again.
    if (plain.empty()) return cached;
    // White times the tint gives exactly the label's colour. A negative width is raised to 0, as
    // it would turn into a huge unsigned one.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        FontOfSize(label.fontSize), plain.c_str(), SDL_Color{255, 255, 255, 255},
        static_cast<Uint32>(width > 0 ? width : 0));
    if (surface == nullptr) return cached;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    cached.w = surface->w;
    cached.h = surface->h;
    SDL_FreeSurface(surface);
    return cached;
}

void FrontEnd::DrawLabel(const TextLabel& label, const Rect& area) {
    CachedText& cached = TextTexture(label, static_cast<int>(area.w));
    if (cached.texture == nullptr) return;
    const SDL_Color color = ToSdl(label.color);
    SDL_SetTextureColorMod(cached.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(cached.texture, color.a);
    float x = area.x;
    // Text 80 wide in an area of 200 moves right by 60 when centred and by 120 when right-aligned.
    // Wider text starts left of the area.
    if (label.align == TextLabel::Align::Center) x += (area.w - cached.w) / 2;
    if (label.align == TextLabel::Align::Right) x += area.w - cached.w;
    const SDL_FRect target{x, area.y, static_cast<float>(cached.w), static_cast<float>(cached.h)};
    SDL_RenderCopyF(renderer_, cached.texture, nullptr, &target);
}

// Call it after Draw and before Present, since SDL does not keep the drawn pixels once they are
// presented.
bool FrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    // The picture has the size of the renderer's output in pixels, not that of the canvas.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // The null check comes first because the read uses the surface's fields.
    const bool read =
        shot != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                                shot->pixels, shot->pitch) == 0;
    const bool saved = read && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved)
        std::fprintf(stderr, "brivell: cannot write the screenshot %s: %s\n", file.c_str(),
                     SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace brivell
