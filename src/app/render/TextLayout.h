#pragma once

// How a label's text falls into lines in the label font: what the front end draws, and what the
// text-fit test measures. Needs SDL_ttf started, not a window.

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/render/RichText.h"

namespace brivell {

// The content's own copy of DejaVu Sans, else the system's.
std::filesystem::path FindLabelFont(const std::filesystem::path& contentDir);

// The label font at each size, plain and italic, each opened once.
class LabelFonts {
public:
    explicit LabelFonts(std::filesystem::path fontFile);
    ~LabelFonts();
    LabelFonts(const LabelFonts&) = delete;
    LabelFonts& operator=(const LabelFonts&) = delete;

    TTF_Font* Get(int size, bool italic);

private:
    std::filesystem::path fontFile_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    int width = 0;     // of the widest line
    int lineSkip = 0;  // from one line's top to the next
    int Height() const { return static_cast<int>(lines.size()) * lineSkip; }
};

// The rich text wrapped at spaces and line breaks into lines no wider than `width` where it can.
TextLayout LayOutText(LabelFonts& fonts, std::string_view text, int fontSize, int width);

}  // namespace brivell
