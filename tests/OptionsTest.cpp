/*
 * Hands argument lists straight to ParseOptions and checks its two outcomes: filled options for a
 * run that can be carried out, or no options and an error text for one that cannot. The first test
 * pins the values read and the defaults of an empty list, the second goes through a table of
 * refusals.
 */
#include "app/desktop/Options.h"

#include <gtest/gtest.h>

namespace brivell {
namespace {

TEST(OptionsTest, TheCiRunReadsItsFramesAndScreenshot) {
    const OptionsResult parsed =
        ParseOptions({"--headless", "--frames", "3", "--screenshot", "/tmp/shot.png", "--lang",
                      "en", "--data-dir", "/tmp/data"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->frames, 3);
    EXPECT_EQ(parsed.options->screenshot, "/tmp/shot.png");
    // The same 1 is stored under the "language" preference when the player stats test wants
    // English captions.
    EXPECT_EQ(parsed.options->language, 1);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/data");

    const OptionsResult plain = ParseOptions({});
    ASSERT_TRUE(plain.options);
    // -1 stands for "no count given". It cannot be mistaken for a typed one, since the table below
    // has a negative count such as -2 refused.
    EXPECT_EQ(plain.options->frames, -1);
    EXPECT_FALSE(plain.options->language);
}

TEST(OptionsTest, WhatCannotBeDoneIsRefusedWithAMessage) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        // Without a last frame no screenshot would be written, yet the run would end well.
        {"screenshot without frames", {"--headless", "--screenshot", "a.png"}, "--screenshot"},
        {"screenshot of no frame", {"--frames", "0", "--screenshot", "a.png"}, "--screenshot"},
        {"negative frames", {"--frames", "-2"}, "--frames"},
        {"frames not a number", {"--frames", "3x"}, "--frames"},
        {"unknown language", {"--lang", "de"}, "--lang"},
        {"value missing at the end", {"--headless", "--frames"}, "--frames needs a value"},
        {"value missing before an option", {"--data-dir", "--verbose"}, "--data-dir needs a value"},
        // An empty path would quietly stand for the default one.
        {"empty data folder", {"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {"empty content folder", {"--content", ""}, "--content needs a value"},
        {"empty screenshot", {"--frames", "1", "--screenshot", ""}, "--screenshot needs a value"},
        {"empty frames", {"--frames", ""}, "--frames needs a value"},
        // Without a count nobody would ever see it end, and it would spin a core.
        {"headless without frames", {"--headless"}, "--headless needs --frames"},
        {"unknown argument", {"--fullscreen"}, "unknown argument: --fullscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionsResult parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options);
        // Only a part of the message is looked for, so a case ties the error to its option without
        // fixing the whole wording; a mismatch prints the full text.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace brivell
