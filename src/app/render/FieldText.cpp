/*
 * Cuts text into rows by recording the byte where each one starts, then joins the chosen rows with
 * newlines.
 */
#include "app/render/FieldText.h"

#include <algorithm>
#include <vector>

namespace brivell {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string FieldRows(std::string_view text, int perRow, int rows, bool showEnd) {
    perRow = std::max(1, perRow);
    rows = std::max(1, rows);
    // Where each row starts, in bytes.
    std::vector<size_t> rowStarts;
    // Starts full so the first character opens a row; empty text records none and gives an empty
    // string.
    int inRow = perRow;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i])) continue;
        if (inRow == perRow) {
            rowStarts.push_back(i);
            inRow = 0;
        }
        ++inRow;
    }
    const size_t count = rowStarts.size();
    const size_t shown = std::min(count, static_cast<size_t>(rows));
    // With 5 rows found and 3 shown, the end view starts at row 2.
    const size_t first = showEnd ? count - shown : 0;
    std::string out;
    out.reserve(text.size() + shown);
    for (size_t row = first; row < first + shown; ++row) {
        const size_t end = row + 1 < count ? rowStarts[row + 1] : text.size();
        if (row > first) out.push_back('\n');
        out.append(text.substr(rowStarts[row], end - rowStarts[row]));
    }
    return out;
}

}  // namespace brivell
