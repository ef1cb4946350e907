#pragma once

// Rich text of the labels, without SDL: the tags <color=...>, </color>, <i> and </i> turned into
// runs of one style, and the runs wrapped into lines by a measuring function.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Values.h"

namespace brivell {

struct TextRun {
    std::string text;
    bool hasColor = false;  // false: the label's own colour
    Color color;
    bool italic = false;
};

// Unknown tags stay in the text as they are written; an unclosed tag holds to the end.
std::vector<TextRun> ParseRichText(std::string_view text);

// The plain text of a rich-text label, its tags removed.
std::string StripRichText(std::string_view text);

// A colour name or #rrggbb / #rrggbbaa; false when the value is neither.
bool ParseColorValue(std::string_view value, Color& out);

// Width in pixels of the text in the run's font.
using MeasureText = std::function<int(std::string_view text, bool italic)>;

struct PlacedPiece {
    std::string text;
    size_t run = 0;  // index into the runs
    int x = 0;
};
struct TextLine {
    std::vector<PlacedPiece> pieces;
    int width = 0;
};

// Breaks at spaces (and at '\n') so that each line fits `maxWidth` where it can; a word wider
// than the line stands on a line of its own. Spaces at a wrapped line's start are dropped.
std::vector<TextLine> WrapRichText(const std::vector<TextRun>& runs, int maxWidth,
                                   const MeasureText& measure);

}  // namespace brivell
