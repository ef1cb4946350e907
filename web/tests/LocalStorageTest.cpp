/*
 * Runs LocalStorage through its real JavaScript bodies, with Module.fakeStorage holding the texts.
 * The fake is shared by all the tests, so each begins with ClearStorage.
 */
#include <emscripten.h>

#include <string>

#include <gtest/gtest.h>

#include "TextStore.h"

namespace brivell {
namespace {

// Also lifts the quota, in case an earlier test stopped while it was full.
void ClearStorage() {
    EM_ASM({
        Module.fakeStorage.items.clear();
        Module.fakeStorage.full = false;
    });
}

void FillQuota(bool full) {
    // The flag arrives in JavaScript as a number; !! makes it a boolean.
    EM_ASM({ Module.fakeStorage.full = !!$0; }, full);
}

TEST(LocalStorageTest, KeepsTextsByKey) {
    ClearStorage();
    LocalStorage storage;
    EXPECT_EQ(storage.Get("brivell.prefs"), std::nullopt);
    ASSERT_TRUE(storage.Set("brivell.prefs", "{\"a\":1}"));
    ASSERT_TRUE(storage.Set("other", "x"));
    EXPECT_EQ(storage.Get("brivell.prefs"), "{\"a\":1}");
    // A second object finds the text, as LocalStorage holds no state of its own.
    EXPECT_EQ(LocalStorage().Get("other"), "x");
}

TEST(LocalStorageTest, PolishLettersAndEmptyTextsComeBackWhole) {
    ClearStorage();
    LocalStorage storage;
    const std::string text = "Zażółć gęślą jaźń — ŁÓDŹ";
    ASSERT_TRUE(storage.Set("text", text));
    EXPECT_EQ(storage.Get("text"), text);
    ASSERT_TRUE(storage.Set("empty", ""));
    // An empty text is distinct from an absent key, which gives nullopt.
    EXPECT_EQ(storage.Get("empty"), "");
}

TEST(LocalStorageTest, AFullQuotaRefusesTheWriteAndKeepsTheOldText) {
    ClearStorage();
    LocalStorage storage;
    ASSERT_TRUE(storage.Set("key", "old"));
    FillQuota(true);
    EXPECT_FALSE(storage.Set("key", "new"));
    FillQuota(false);
    EXPECT_EQ(storage.Get("key"), "old");
}

// One key is the beginning of the other, and WebPrefs needs both kept apart.
TEST(LocalStorageTest, KeysAreTakenWholeNotUpToTheirFirstDot) {
    ClearStorage();
    LocalStorage storage;
    ASSERT_TRUE(storage.Set("brivell.prefs", "entry"));
    ASSERT_TRUE(storage.Set("brivell.prefs.unreadable", "copy"));
    EXPECT_EQ(storage.Get("brivell.prefs"), "entry");
    EXPECT_EQ(storage.Get("brivell.prefs.unreadable"), "copy");
}

}  // namespace
}  // namespace brivell
