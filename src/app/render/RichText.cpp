/*
 * Turns tagged label text into lines ready to draw, in two passes. ParseRichText gathers plain
 * characters and hands each '<' to TagEnd, which closes the run so far and switches the style when
 * the tag is known. WrapRichText then cuts the runs into measured words, spaces and breaks and
 * places them line by line. The placed pieces carry no style, only the index of their run, so the
 * runs must be kept beside the lines to draw them.
 */
#include "app/render/RichText.h"

#include <array>
#include <utility>

#include "app/render/Sprites.h"

namespace brivell {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Names are compared exactly, so only lower case is found: "red" is a colour, "Red" is not.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"white", 0xffffff},   {"yellow", 0xffff00},
}};

float Channel(uint8_t byte) {
    return static_cast<float>(byte) / 255.0f;
}

// Each cast keeps the low byte of the shifted value: 0xa52a2a gives 0xa5, 0x2a and 0x2a, thus
// about 0.65, 0.16 and 0.16. Alpha is always 1, as the table holds none.
Color FromRgb(unsigned rgb) {
    return {Channel(static_cast<uint8_t>(rgb >> 16)), Channel(static_cast<uint8_t>(rgb >> 8)),
            Channel(static_cast<uint8_t>(rgb)), 1};
}

// Quotes go only as a pair. A lone quote stays in the value, which then matches no colour.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The style that the text after the tags carries.
struct StyleState {
    // A stack, so that </color> brings back the colour around it: in
    // "<color=red>a<color=blue>b</color>c", c is red again.
    std::vector<Color> colors;
    int italicDepth = 0;

    // False when the tag is not one of ours: it is then shown as text.
    bool Apply(std::string_view tag) {
        if (tag == "<i>") {
            ++italicDepth;
        } else if (tag == "</i>") {
            // A closing tag with nothing open changes no style, yet it counts as ours and vanishes
            // from the text.
            if (italicDepth > 0) --italicDepth;
        } else if (tag == "</color>") {
            if (!colors.empty()) colors.pop_back();
        } else if (tag.starts_with("<color=")) {
            Color color;
            // "<color=" is 7 characters and the '>' one more: "<color=red>" has 11, so 3 are taken
            // from index 7.
            const std::string_view value = tag.substr(7, tag.size() - 8);
            if (!ParseColorValue(Unquoted(value), color)) return false;
            colors.push_back(color);
        } else {
            return false;
        }
        return true;
    }

    TextRun Run(std::string text) const {
        return {std::move(text), !colors.empty(), colors.empty() ? Color{} : colors.back(),
                italicDepth > 0};
    }
};

// Applies the tag at text[at] when it is one of ours; returns the index of its '>' or npos.
size_t TagEnd(std::string_view text, size_t at, StyleState& style, std::string& pending,
              std::vector<TextRun>& runs) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return close;
    // Tried on a copy, since the text pending before the tag still needs the old style, and a
    // refused tag must change nothing.
    StyleState next = style;
    if (!next.Apply(text.substr(at, close - at + 1))) return std::string_view::npos;
    // Nothing pending means no run, so tags side by side leave no empty runs.
    if (!pending.empty()) runs.push_back(style.Run(std::move(pending)));
    // A moved-from string may hold anything, so it is emptied before it gathers the next run.
    pending.clear();
    style = std::move(next);
    return close;
}

enum class TokenKind { Word, Space, Break };
struct Token {
    std::string_view text;
    size_t run;
    TokenKind kind;
    int width;
};

// The tokens view the text inside `runs`, which must outlive them. No token crosses from one run
// to the next: "ab<i>c</i>" gives two Word tokens with no Space between.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs, const MeasureText& measure) {
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                tokens.push_back({text.substr(i, 1), r, TokenKind::Break, 0});
                ++i;
                continue;
            }
            const bool space = text[i] == ' ';
            size_t end = i;
            // Only ' ' and '\n' end a word; a tab is part of it.
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space)
                ++end;
            const std::string_view piece = text.substr(i, end - i);
            tokens.push_back({piece, r, space ? TokenKind::Space : TokenKind::Word,
                              measure(piece, runs[r].italic)});
            i = end;
        }
    }
    return tokens;
}

// Tokens of one run grow a single piece, whose x is the line's width when it began. With widths
// 30, 5 and 20 in one run, the piece stands at x 0 and the line becomes 55 wide.
void Place(TextLine& line, const Token& token) {
    if (!line.pieces.empty() && line.pieces.back().run == token.run) {
        line.pieces.back().text += token.text;
    } else {
        line.pieces.push_back({std::string(token.text), token.run, line.width});
    }
    line.width += token.width;
}

}  // namespace

// `out` is written only on success. A value with '#' is never looked up as a name.
bool ParseColorValue(std::string_view value, Color& out) {
    if (value.starts_with('#')) {
        Rgba bytes;
        if (!ParseHexColor(value, bytes)) return false;
        out = {Channel(bytes.r), Channel(bytes.g), Channel(bytes.b), Channel(bytes.a)};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) {
            out = FromRgb(named.rgb);
            return true;
        }
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    StyleState style;
    std::string pending;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = TagEnd(text, i, style, pending, runs);
            if (end != std::string_view::npos) {
                // The loop's own ++i then steps over the '>'.
                i = end;
                continue;
            }
        }
        // A refused '<' is kept alone and the scan goes on behind it, so in "a < b <i>c" the <i>
        // is still found, although the first '<' was paired with its '>'.
        pending += text[i];
    }
    if (!pending.empty()) runs.push_back(style.Run(std::move(pending)));
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text))
        plain += run.text;
    return plain;
}

std::vector<TextLine> WrapRichText(const std::vector<TextRun>& runs, int maxWidth,
                                   const MeasureText& measure) {
    const std::vector<Token> tokens = Tokenize(runs, measure);
    // There is one line from the start, so text without words still gives a line and lines.back()
    // is valid.
    std::vector<TextLine> lines(1);
    // Spaces wait here until the next word shows where it goes. Those before a wrap, a break or
    // the end of the text are dropped; those after a '\n' are kept as an indent.
    std::vector<const Token*> spaces;  // between the last word and the next
    size_t i = 0;
    while (i < tokens.size()) {
        const Token& token = tokens[i];
        if (token.kind != TokenKind::Word) {
            if (token.kind == TokenKind::Break) {
                // Each '\n' opens a line, so two in a row leave an empty one between.
                lines.emplace_back();
                spaces.clear();
            } else {
                spaces.push_back(&token);
            }
            ++i;
            continue;
        }
        // A word may change style in its middle: it breaks only where a space is.
        size_t end = i;
        int wordWidth = 0;
        for (; end < tokens.size() && tokens[end].kind == TokenKind::Word; ++end)
            wordWidth += tokens[end].width;
        int spaceWidth = 0;
        for (const Token* space : spaces)
            spaceWidth += space->width;
        TextLine* line = &lines.back();
        // With maxWidth 100, a line of 60 and a space of 5, a word of 35 still fits (100) and one
        // of 40 wraps (105). An empty line takes the word whatever its width, which keeps blank
        // lines from appearing before long words. A maxWidth of 0 or less turns wrapping off.
        if (maxWidth > 0 && !line->pieces.empty() &&
            line->width + spaceWidth + wordWidth > maxWidth) {
            // The pointer must be taken anew, as adding a line may move the others.
            line = &lines.emplace_back();
            spaces.clear();
        }
        for (const Token* space : spaces)
            Place(*line, *space);
        spaces.clear();
        for (; i < end; ++i)
            Place(*line, tokens[i]);
    }
    return lines;
}

}  // namespace brivell
