/*
 * Tables of cases pin down two text helpers: Split, which cuts a text at a separator, and Put,
 * which fills a named place inside a string.
 */
#include "platform/TextPieces.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace brivell {
namespace {

// Empty pieces keep their places: a save record's empty field, a list without entries.
TEST(TextPiecesTest, SplitKeepsEveryPieceBetweenSeparators) {
    // One piece more than there are separators: "a##" has two and gives three, and the empty text
    // gives one empty piece, not none.
    const struct {
        std::string_view text;
        std::vector<std::string_view> pieces;
    } cases[] = {
        {"", {""}},      {"a", {"a"}},           {"a#b#c", {"a", "b", "c"}},
        {"#", {"", ""}}, {"a##", {"a", "", ""}}, {"#b", {"", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.text, '#'), c.pieces) << c.text;
}

TEST(TextPiecesTest, PutFillsTheFirstPlaceOnly) {
    const struct {
        std::string text;
        std::string_view value;
        std::string expected;
    } cases[] = {
        {"Throw {item} away?", "the sword", "Throw the sword away?"},
        {"{item} and {item}", "a", "a and {item}"},
        {"no place here", "x", "no place here"},
        {"[{item}]", "", "[]"},
    };
    // Each case is copied, since Put changes the string it is given and the table is const.
    for (auto c : cases) {
        Put(c.text, "{item}", c.value);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
}  // namespace brivell
