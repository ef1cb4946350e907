#pragma once

#include <string>
#include <string_view>

namespace brivell {

// How an input field shows its text. A save record has no spaces to wrap at, so the text is cut
// into rows of `perRow` whole characters (UTF-8 sequences are never split), as many as fit a row
// of the widest letters. Of a text longer than the field holds, the first `rows` rows show, or,
// while the player edits it, the last ones, where typing and pasting go.
std::string FieldRows(std::string_view text, int perRow, int rows, bool showEnd);

}  // namespace brivell
