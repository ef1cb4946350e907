/*
 * Cuts texts into views and fills in placeholders; the pieces point into the caller's characters,
 * which must outlive them.
 */
#include "platform/TextPieces.h"

namespace brivell {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void Put(std::string& text, std::string_view place, std::string_view value) {
    // Searches once, before the value goes in, so a `place` inside `value` stays as written.
    if (const size_t at = text.find(place); at != std::string::npos)
        text.replace(at, place.size(), value);
}

}  // namespace brivell
