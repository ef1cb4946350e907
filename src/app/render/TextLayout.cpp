/*
 * Finds the label font, opens it once per size and style, and measures text with it. LayOutText
 * parses the tags into runs and has WrapRichText break them into lines, using widths from the same
 * fonts.
 */
#include "app/render/TextLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace brivell {
namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

}  // namespace

// The bundled copy wins over the system's; an empty contentDir skips it.
std::filesystem::path FindLabelFont(const std::filesystem::path& contentDir) {
    if (!contentDir.empty()) {
        const auto bundled = contentDir / "fonts" / "DejaVuSans.ttf";
        if (std::filesystem::exists(bundled)) return bundled;
    }
    for (const char* candidate : kSystemFonts) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    throw std::runtime_error("no DejaVu Sans font found; install the package fonts-dejavu-core");
}

LabelFonts::LabelFonts(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {}

// Runs before TTF_Quit, as fonts must be closed while SDL_ttf is still up.
LabelFonts::~LabelFonts() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
}

// The cache keeps ownership, so callers must not close the font. A failed opening throws before
// anything is stored.
TTF_Font* LabelFonts::Get(int size, bool italic) {
    const auto key = std::make_pair(size, italic);
    const auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), size);
    if (font == nullptr) throw std::runtime_error("cannot open the font " + fontFile_.string());
    if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    fonts_.emplace(key, font);
    return font;
}

TextLayout LayOutText(LabelFonts& fonts, std::string_view text, int fontSize, int width) {
    TextLayout layout;
    layout.runs = ParseRichText(text);
    layout.lineSkip = TTF_FontLineSkip(fonts.Get(fontSize, false));
    // SDL_ttf needs a terminated string, which a string_view does not promise; one buffer serves
    // all pieces.
    std::string scratch;
    const MeasureText measure = [&](std::string_view piece, bool italic) {
        scratch.assign(piece);
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts.Get(fontSize, italic), scratch.c_str(), &w, &h);
        return w;
    };
    layout.lines = WrapRichText(layout.runs, width, measure);
    for (const TextLine& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    return layout;
}

}  // namespace brivell
