#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brivell {

// The pieces of `text` between its separators, empty ones kept: n separators give n + 1
// pieces, so an empty text is one empty piece and a field left empty keeps its place.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Writes `value` in place of the first `place` in `text`; a text without it stays as it is.
void Put(std::string& text, std::string_view place, std::string_view value);

}  // namespace brivell
