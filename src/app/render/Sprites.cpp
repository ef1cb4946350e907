/*
 * Reads sprite sheets into pixel images and plans where each goes in an atlas. LoadSprites passes
 * the sheets one after another to ParseSpriteSheet, with one growing list of sprites that serves
 * both as output and as the source of bases and mirrors. SheetParser goes through a sheet line by
 * line, its state telling how the next line is read. Faults travel as text, and the first one ends
 * the reading.
 */
#include "app/render/Sprites.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace brivell {
namespace {

constexpr Rgba kTransparent{0, 0, 0, 0};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The words are views into `line`. Several spaces count as one separator, and spaces at either end
// give no empty word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The pointer is good only until the list next grows.
const SpriteImage* Find(const std::vector<SpriteImage>& sprites, std::string_view name) {
    for (const SpriteImage& sprite : sprites) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

SpriteImage Mirrored(const SpriteImage& original, std::string name) {
    SpriteImage copy{std::move(name), original.width, original.height, original.pixels};
    for (int y = 0; y < copy.height; ++y) {
        auto row = copy.pixels.begin() + y * copy.width;
        std::reverse(row, row + copy.width);
    }
    return copy;
}

// An empty line ends a palette or a grid. Palette entries add up through the whole sheet, a later
// one replacing the colour of the same character, but each sheet starts with a new parser and so
// with none but '.'.
class SheetParser {
public:
    SheetParser(std::string_view fileName, std::vector<SpriteImage>& known)
        : fileName_(fileName), known_(known) {
        defined_['.'] = true;
    }

    std::string Parse(std::string_view text) {
        size_t start = 0;
        // With <=, text ending in '\n' gives one last empty line, which closes an open grid.
        while (start <= text.size() && error_.empty()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Otherwise the blank lines of a file with CRLF endings would not be empty and no grid
            // would end.
            if (line.ends_with('\r')) line.remove_suffix(1);
            ++lineNumber_;
            ReadLine(line);
            start = end + 1;
        }
        // Text without a final '\n' leaves its last grid open.
        if (error_.empty() && state_ == State::Grid) FinishGrid();
        return error_;
    }

private:
    enum class State { Between, Palette, Grid };

    void ReadLine(std::string_view line) {
        // Comes before the comment test below: in a grid '#' is a character like the others.
        if (state_ == State::Grid) {
            if (line.empty()) {
                FinishGrid();
            } else {
                rows_.push_back(line);
            }
            return;
        }
        if (line.empty()) {
            state_ = State::Between;
        } else if (line.starts_with('#')) {
            // Leaves the state alone, so a comment does not end a palette.
            return;
        } else if (state_ == State::Palette) {
            ReadPaletteEntry(line);
        } else {
            ReadHeader(line);
        }
    }

    void ReadPaletteEntry(std::string_view line) {
        const std::vector<std::string_view> words = Words(line);
        Rgba color;
        // The character becomes an index into arrays of 128, hence the limit. Words after the
        // colour are ignored.
        const bool good = words.size() >= 2 && words[0].size() == 1 &&
                          static_cast<unsigned char>(words[0][0]) < 128 &&
                          ParseHexColor(words[1], color);
        if (!good) return Fail("a palette entry is one character and a colour #rrggbb[aa]");
        const auto key = static_cast<unsigned char>(words[0][0]);
        palette_[key] = color;
        defined_[key] = true;
    }

    void ReadHeader(std::string_view line) {
        const std::vector<std::string_view> words = Words(line);
        if (words.size() == 1 && words[0] == "palette") {
            state_ = State::Palette;
            return;
        }
        if (words.empty() || words[0] != "sprite" || (words.size() != 2 && words.size() != 4)) {
            return Fail(
                "expected \"palette\", \"sprite NAME\", \"sprite NAME on BASE\" or "
                "\"sprite NAME mirror OTHER\"");
        }
        name_ = words[1];
        // `known_` also holds the earlier sheets, so a name must be unique among all of them.
        if (Find(known_, name_) != nullptr) return Fail("the sprite " + name_ + " exists already");
        base_ = nullptr;
        if (words.size() == 4) {
            const SpriteImage* other = Find(known_, words[3]);
            if (other == nullptr) {
                return Fail("no sprite " + std::string(words[3]) + " is defined before this one");
            }
            if (words[2] == "mirror") {
                // A mirror needs no grid: it is complete at once, and the next header may follow
                // without an empty line.
                known_.push_back(Mirrored(*other, name_));
                return;
            }
            if (words[2] != "on") return Fail("expected \"on\" or \"mirror\" after the name");
            // Points into `known_`, which does not grow before FinishGrid has finished with the
            // base.
            base_ = other;
        }
        state_ = State::Grid;
        gridLine_ = lineNumber_;
        rows_.clear();
    }

    void FinishGrid() {
        state_ = State::Between;
        if (rows_.empty()) return FailAtGrid("the sprite " + name_ + " has no rows");
        SpriteImage sprite{
            name_, static_cast<int>(rows_[0].size()), static_cast<int>(rows_.size()), {}};
        // At() checks no bounds, so the sizes must agree before any base pixel is read.
        if (base_ != nullptr && (base_->width != sprite.width || base_->height != sprite.height))
            return FailAtGrid("the sprite " + name_ + " is not the size of its base " +
                              base_->name);
        sprite.pixels.reserve(static_cast<size_t>(sprite.width * sprite.height));
        for (size_t y = 0; y < rows_.size(); ++y) {
            if (rows_[y].size() != rows_[0].size()) {
                return FailAtGrid("row " + std::to_string(y + 1) + " of " + name_ +
                                  " is not as long as the first");
            }
            for (size_t x = 0; x < rows_[y].size(); ++x) {
                const auto key = static_cast<unsigned char>(rows_[y][x]);
                // The range is tested first, as `defined_` has no entry from 128 on.
                if (key >= 128 || !defined_[key]) {
                    return FailAtGrid("the character '" + std::string(1, rows_[y][x]) + "' in " +
                                      name_ + " is not in the palette");
                }
                // '.' is transparent even if the palette gives it a colour.
                Rgba pixel = key == '.' ? kTransparent : palette_[key];
                // Any colour of alpha 0, not just '.', lets the base show through. A
                // half-transparent one replaces the base pixel and is not blended with it.
                if (pixel.a == 0 && base_ != nullptr)
                    pixel = base_->At(static_cast<int>(x), static_cast<int>(y));
                sprite.pixels.push_back(pixel);
            }
        }
        known_.push_back(std::move(sprite));
    }

    void Fail(const std::string& message) { FailAt(lineNumber_, message); }
    // Faults of a grid are told at its "sprite" line.
    void FailAtGrid(const std::string& message) { FailAt(gridLine_, message); }
    void FailAt(int line, const std::string& message) {
        // Keeps the first fault only.
        if (error_.empty())
            error_ = std::string(fileName_) + ":" + std::to_string(line) + ": " + message;
    }

    std::string_view fileName_;
    std::vector<SpriteImage>& known_;
    std::array<Rgba, 128> palette_{};
    std::array<bool, 128> defined_{};
    State state_ = State::Between;
    std::string name_;
    const SpriteImage* base_ = nullptr;
    // Views into the text given to Parse, which must live until it returns.
    std::vector<std::string_view> rows_;
    int lineNumber_ = 0;
    int gridLine_ = 0;
    std::string error_;
};

}  // namespace

// The length check leaves whole pairs of digits after the '#'. `out` is untouched on failure.
bool ParseHexColor(std::string_view text, Rgba& out) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return false;
    // Six digits leave alpha at 255, opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        const int high = HexValue(text[i]), low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // i runs 1, 3, 5, 7, so i / 2 is 0 to 3. "a5" gives 10 * 16 + 5 = 165.
        bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

std::string ParseSpriteSheet(std::string_view text, std::string_view fileName,
                             std::vector<SpriteImage>& known) {
    return SheetParser(fileName, known).Parse(text);
}

SpriteSet LoadSprites(const std::filesystem::path& folder) {
    SpriteSet set;
    std::error_code error;
    std::vector<std::filesystem::path> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".txt") sheets.push_back(entry.path());
    }
    if (error) {
        set.error = "cannot read the sprite folder " + folder.string() + ": " + error.message();
        return set;
    }
    // A folder lists its files in no set order, while `on` and `mirror` need their sprite read
    // earlier: file names decide what may refer to what.
    std::sort(sheets.begin(), sheets.end());
    for (const auto& sheet : sheets) {
        std::ifstream in(sheet, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tells a file that did not open. An empty one passes, as inserting nothing marks `text`
        // as failed and not `in`.
        if (!in) {
            set.error = "cannot read " + sheet.string();
            return set;
        }
        set.error = ParseSpriteSheet(text.str(), sheet.filename().string(), set.sprites);
        if (!set.error.empty()) return set;
    }
    return set;
}

// For width 256 and sprites of 200x16, 40x32 and 32x8, the places are (0, 0), (200, 0) and, since
// 240 + 32 is over 256, (0, 32). The height is 32 + 8 = 40.
AtlasLayout PackAtlas(const std::vector<SpriteImage>& sprites, int width) {
    AtlasLayout layout;
    layout.width = width;
    int x = 0, y = 0, rowHeight = 0;
    for (const SpriteImage& sprite : sprites) {
        // x > 0 keeps a sprite wider than the atlas from leaving an empty row above it; the layout
        // is widened to hold it instead.
        if (x > 0 && x + sprite.width > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        layout.places.push_back({x, y});
        x += sprite.width;
        rowHeight = std::max(rowHeight, sprite.height);
        layout.width = std::max(layout.width, x);
    }
    // The last row has not been added to y yet.
    layout.height = y + rowHeight;
    return layout;
}

}  // namespace brivell
