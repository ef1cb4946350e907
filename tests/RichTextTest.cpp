/*
 * Checks how marked-up text becomes styled runs and how those runs become lines of placed pieces.
 * Most wrapping tests pass the runs of ParseRichText straight to WrapRichText with a width and the
 * measuring function TenPerChar, then read the lines back as plain text through LineTexts. The
 * pieces keep the index of their run, which is how a line finds its styles again. StripRichText
 * and ParseColorValue are tried directly, mostly on input that is no valid tag or colour.
 */
#include "app/render/RichText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brivell {
namespace {

// Ten pixels a character, italic or not, so widths are easy to reckon.
int TenPerChar(std::string_view text, bool) {
    // Bytes are counted, not letters, so the wrapped texts here keep to ASCII.
    return static_cast<int>(text.size()) * 10;
}

// The runs and positions are lost in the joining, so tests that care about them look at the pieces
// as well.
std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        std::string text;
        for (const PlacedPiece& piece : line.pieces)
            text += piece.text;
        texts.push_back(text);
    }
    return texts;
}

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    const auto runs =
        ParseRichText("HP <color=#d4d4d4>73</color>/<i>100 <color=white>max</color></i>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "HP ");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "73");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_NEAR(runs[1].color.r, 0xd4 / 255.0f, 1e-6);
    EXPECT_EQ(runs[2].text, "/");
    EXPECT_FALSE(runs[2].hasColor);
    EXPECT_FALSE(runs[2].italic);
    EXPECT_EQ(runs[3].text, "100 ");
    EXPECT_TRUE(runs[3].italic);
    EXPECT_EQ(runs[4].text, "max");
    EXPECT_TRUE(runs[4].italic);
    EXPECT_EQ(runs[4].color, (Color{1, 1, 1, 1}));
}

TEST(RichTextTest, ColoursNestAndFallBackToTheOuterOne) {
    // Each closing tag brings back the colour outside it: b is red, c is black again, and d has no
    // colour of its own.
    const auto runs = ParseRichText("<color=black>a<color=#ff0000>b</color>c</color>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].color, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(runs[3].hasColor);
}

TEST(RichTextTest, WhatIsNotOneOfOurTagsStaysAsText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // An opening tag with an unknown colour, or with five digits, stays as text, yet its closing
    // tag is still removed. Stray closing tags vanish too, and quotes around a colour are
    // accepted.
    const Case cases[] = {
        {"a < b > c", "a < b > c"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"<color=nosuch>x</color>", "<color=nosuch>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"5 <3", "5 <3"},
        {"</color></i>stray closers", "stray closers"},
        {"<color=\"red\">quoted</color>", "quoted"},
        {"<i>unclosed", "unclosed"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripRichText(c.text), c.plain) << c.text;
}

TEST(RichTextTest, ColourValues) {
    Color color;
    // With eight digits the last two are the alpha: 0x80 is 128 of 255.
    EXPECT_TRUE(ParseColorValue("#00ff0080", color));
    EXPECT_NEAR(color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(color.g, 1);
    EXPECT_TRUE(ParseColorValue("yellow", color));
    EXPECT_EQ(color, (Color{1, 1, 0, 1}));
    EXPECT_FALSE(ParseColorValue("#gg0000", color));
    // Names are matched by case: "white" is a colour in the first test, "White" is none.
    EXPECT_FALSE(ParseColorValue("White", color));
}

TEST(RichTextTest, WrapsAtSpacesWithinTheWidth) {
    // "one two" takes 70 of the 90 pixels and "three" would bring it to 130; "three four" would
    // take 100, so each of them gets its own line.
    const auto lines = WrapRichText(ParseRichText("one two three four"), 90, TenPerChar);
    EXPECT_THAT(LineTexts(lines), testing::ElementsAre("one two", "three", "four"));
    // The space at which the line breaks is not counted: 70, not 80.
    EXPECT_EQ(lines[0].width, 70);
    EXPECT_EQ(lines[1].width, 50);
}

TEST(RichTextTest, AWordLongerThanTheLineStandsAlone) {
    // The long word needs 110 pixels where 50 are allowed; it is neither cut nor dropped.
    const auto lines = WrapRichText(ParseRichText("a unbreakable b"), 50, TenPerChar);
    EXPECT_THAT(LineTexts(lines), testing::ElementsAre("a", "unbreakable", "b"));
}

TEST(RichTextTest, NewlinesBreakAndNoWidthMeansNoWrapping) {
    // Two newlines in a row leave an empty line between them.
    EXPECT_THAT(LineTexts(WrapRichText(ParseRichText("a b\nc\n\nd"), 0, TenPerChar)),
                testing::ElementsAre("a b", "c", "", "d"));
}

TEST(RichTextTest, AWordThatChangesStyleBreaksOnlyAtSpaces) {
    // "12%" is one word of two runs: it moves to the next line whole.
    const auto runs = ParseRichText("crit <color=red>12</color>%");
    const auto lines = WrapRichText(runs, 60, TenPerChar);
    ASSERT_THAT(LineTexts(lines), testing::ElementsAre("crit", "12%"));
    ASSERT_EQ(lines[1].pieces.size(), 2u);
    // The numbers point into the parsed runs: 0 is "crit ", 1 the red "12", 2 the "%", which
    // starts after two characters, at 20.
    EXPECT_EQ(lines[1].pieces[0].run, 1u);
    EXPECT_EQ(lines[1].pieces[0].x, 0);
    EXPECT_EQ(lines[1].pieces[1].run, 2u);
    EXPECT_EQ(lines[1].pieces[1].x, 20);
}

TEST(RichTextTest, PiecesOfOneRunOnALineAreJoined) {
    const auto lines = WrapRichText(ParseRichText("a b <i>c d</i>"), 0, TenPerChar);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    // The space before the italic part stays in the first piece, so the second starts at 40.
    EXPECT_EQ(lines[0].pieces[0].text, "a b ");
    EXPECT_EQ(lines[0].pieces[1].text, "c d");
    EXPECT_EQ(lines[0].pieces[1].x, 40);
}

}  // namespace
}  // namespace brivell
