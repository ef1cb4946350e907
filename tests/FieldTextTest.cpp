// An input field's text in rows: a save record, which has no spaces, wraps at any character, and
// the end of a long one shows while it is edited.

#include <gtest/gtest.h>

#include <string>

#include "app/render/FieldText.h"

namespace brivell {
namespace {

TEST(FieldTextTest, TextIsCutIntoRowsOfWholeCharactersAndShowsItsStartOrItsEnd) {
    struct Case {
        const char* text;
        int perRow, rows;
        bool showEnd;
        const char* shown;
    };
    const Case cases[] = {
        {"", 4, 3, false, ""},
        {"1@2", 4, 3, false, "1@2"},
        {"1@2@3$0.5", 4, 3, false, "1@2@\n3$0.\n5"},
        {"1@2@3$0.5", 4, 2, false, "1@2@\n3$0."},
        {"1@2@3$0.5", 4, 2, true, "3$0.\n5"},
        {"1@2@3$0.5", 4, 5, true, "1@2@\n3$0.\n5"},
        {"zażółć", 2, 3, false, "za\nżó\nłć"},  // two-byte letters stay whole
        {"abc", 0, 0, false, "a"},              // a field too small still shows a letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldRows(c.text, c.perRow, c.rows, c.showEnd), c.shown)
            << c.text << " in " << c.perRow << " x " << c.rows;
}

}  // namespace
}  // namespace brivell
