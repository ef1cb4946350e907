/*
 * Checks WebPrefs against a store in memory whose texts can be planted, read back and made to
 * refuse writes. A page reload is played by building a second WebPrefs on the same FakeStore: it
 * shares nothing with the first but the stored text, so what it returns is what was really
 * written. The tests cover round trips, the number of writes, refused writes, entries that cannot
 * be read, and values of kinds that are not kept.
 */
#include "WebPrefs.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace brivell {
namespace {

// Texts in memory; every write counted, and refused while `full`.
class FakeStore : public TextStore {
public:
    std::optional<std::string> Get(std::string_view key) override {
        const auto found = texts.find(std::string(key));
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    bool Set(std::string_view key, std::string_view text) override {
        // Counted before the refusal, so a refused attempt counts too.
        ++writes;
        // A refused write leaves the earlier text in place.
        if (full) return false;
        texts[std::string(key)] = std::string(text);
        return true;
    }

    std::map<std::string, std::string> texts;
    int writes = 0;
    bool full = false;
};

const std::string kEntry(WebPrefs::EntryKey);
const std::string kUnreadable(WebPrefs::UnreadableKey);

TEST(WebPrefsTest, ValuesOfBothKindsOutliveAReload) {
    FakeStore store;
    {
        // The inner block ends this object before the reload, so the values can come only from the
        // store.
        WebPrefs prefs(store);
        prefs.SetInt("qlevel", 3);
        // The lowest int, written as a difference because 2147483648 does not fit an int literal
        // to be negated. It is the lower bound that IsInt32 lets through.
        prefs.SetInt("negative", -2147483647 - 1);
        prefs.SetString("mainSave", "1@2@3$0.5a");
        // Quotes, a newline, a backslash and multi-byte letters must survive JSON escaping and
        // parsing.
        prefs.SetString("name", "Zażółć \"gęślą\"\n\\jaźń");
    }
    const WebPrefs reloaded(store);
    EXPECT_EQ(reloaded.GetInt("qlevel"), 3);
    EXPECT_EQ(reloaded.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(reloaded.GetString("mainSave"), "1@2@3$0.5a");
    EXPECT_EQ(reloaded.GetString("name"), "Zażółć \"gęślą\"\n\\jaźń");
    EXPECT_TRUE(reloaded.StorageWorks());
    EXPECT_FALSE(reloaded.KeptAside());
}

TEST(WebPrefsTest, AKeyHoldsOneKindAndTheOtherReadsAsTheFallback) {
    FakeStore store;
    WebPrefs prefs(store);
    prefs.SetString("key", "text");
    EXPECT_EQ(prefs.GetInt("key", 9), 9);
    // The new kind replaces the old one under the same key, so the text is gone rather than kept
    // beside the number.
    prefs.SetInt("key", 4);
    EXPECT_EQ(prefs.GetString("key", "none"), "none");
    EXPECT_EQ(prefs.GetInt("key"), 4);
    EXPECT_TRUE(prefs.HasKey("key"));
    EXPECT_FALSE(prefs.HasKey("other"));
    EXPECT_EQ(prefs.GetInt("other", 7), 7);
}

TEST(WebPrefsTest, EveryWriteReachesStorageAtOnce) {
    FakeStore store;
    WebPrefs prefs(store);
    prefs.SetInt("fpslock", 30);
    // Exactly one: constructing WebPrefs on an empty store writes nothing.
    EXPECT_EQ(store.writes, 1);
    // A second reader sees the value while the first object is still alive, so the write did not
    // wait for a destructor.
    EXPECT_EQ(WebPrefs(store).GetInt("fpslock"), 30);
    prefs.DeleteKey("fpslock");
    EXPECT_FALSE(WebPrefs(store).HasKey("fpslock"));
}

TEST(WebPrefsTest, TheRecordAndItsMarkAreOneWrite) {
    FakeStore store;
    WebPrefs prefs(store);
    prefs.SetStringAndInt("mainSave", "record", "saveLocated", 1);
    // Two separate setters would make this 2, and a tab closed between them would keep the record
    // without its mark.
    EXPECT_EQ(store.writes, 1);
    const WebPrefs reloaded(store);
    EXPECT_EQ(reloaded.GetString("mainSave"), "record");
    EXPECT_EQ(reloaded.GetInt("saveLocated"), 1);
}

TEST(WebPrefsTest, DeleteAllLeavesAFirstStart) {
    FakeStore store;
    WebPrefs prefs(store);
    prefs.SetInt("language", 1);
    prefs.SetString("mainSave", "record");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("language"));
    // The reload shows that the deletion reached the store, not just the map in memory.
    const WebPrefs reloaded(store);
    EXPECT_FALSE(reloaded.HasKey("language"));
    EXPECT_FALSE(reloaded.HasKey("mainSave"));
}

TEST(WebPrefsTest, AFailedWriteKeepsTheValueAndTheNextWriteStoresEverything) {
    FakeStore store;
    WebPrefs prefs(store);
    prefs.SetInt("kept", 1);
    store.full = true;
    prefs.SetString("mainSave", "record");
    EXPECT_FALSE(prefs.StorageWorks());
    EXPECT_EQ(prefs.GetString("mainSave"), "record");
    // The store still holds the text of the first write, with "kept" and without "mainSave".
    EXPECT_FALSE(WebPrefs(store).HasKey("mainSave"));
    EXPECT_EQ(WebPrefs(store).GetInt("kept"), 1);

    store.full = false;
    // Writing an unrelated key is enough to bring the refused record to storage, since each write
    // carries the whole map.
    prefs.SetInt("qlevel", 2);
    EXPECT_TRUE(prefs.StorageWorks());
    const WebPrefs reloaded(store);
    EXPECT_EQ(reloaded.GetString("mainSave"), "record");
    EXPECT_EQ(reloaded.GetInt("qlevel"), 2);
}

TEST(WebPrefsTest, AnEntryThatDoesNotReadIsKeptAsideAndTheGameStartsAfresh) {
    // Each text fails one check of Load or IsEntry: cut short, not an object, not JSON, empty,
    // another version, values that are a list, a version that is a string or a real number, or a
    // missing member.
    for (const char* text : {"{\"version\":1,\"values\":{\"a\":1", "[1,2]", "not json", "",
                             "{\"version\":2,\"values\":{}}", "{\"version\":1,\"values\":[]}",
                             "{\"version\":\"1\",\"values\":{}}", "{\"version\":1.5,\"values\":{}}",
                             "{\"values\":{}}", "{\"version\":1}"}) {
        FakeStore store;
        store.texts[kEntry] = text;
        WebPrefs prefs(store);
        EXPECT_TRUE(prefs.KeptAside()) << text;
        // Nothing is salvaged from the text cut short, though its "a" is legible.
        EXPECT_FALSE(prefs.HasKey("a")) << text;
        EXPECT_EQ(store.texts[kUnreadable], text);
        // This write replaces the unreadable entry; the copy made at construction must stay as it
        // was.
        prefs.SetInt("language", 0);
        EXPECT_TRUE(prefs.StorageWorks()) << text;
        EXPECT_EQ(WebPrefs(store).GetInt("language", 5), 0) << text;
        EXPECT_EQ(store.texts[kUnreadable], text);
    }
}

TEST(WebPrefsTest, AnUnreadableEntryThatCannotBeKeptAsideIsNeverOverwritten) {
    FakeStore store;
    store.texts[kEntry] = "garbage";
    // Set before the constructor runs, because the copy is attempted there.
    store.full = true;
    WebPrefs prefs(store);
    EXPECT_FALSE(prefs.KeptAside());
    EXPECT_FALSE(prefs.StorageWorks());
    // Storage accepts writes again, yet the entry stays closed for this object's whole life; the
    // new value lives only in memory.
    store.full = false;
    prefs.SetString("mainSave", "record");
    EXPECT_EQ(prefs.GetString("mainSave"), "record");
    EXPECT_EQ(store.texts[kEntry], "garbage");
    EXPECT_FALSE(prefs.StorageWorks());
}

TEST(WebPrefsTest, ValuesOfKindsNotWrittenReadAsAbsentAndTheRestStays) {
    FakeStore store;
    // "big" and "small" lie one step outside the 32-bit range and "max" is its upper end, so a
    // bound shifted by one would show.
    store.texts[kEntry] =
        R"({"version":1,"values":{"real":1.5,"big":2147483648,"small":-2147483649,)"
        R"("list":[1],"flag":true,"none":null,"int":7,"text":"t","max":2147483647}})";
    const WebPrefs prefs(store);
    EXPECT_FALSE(prefs.KeptAside());
    for (const char* key : {"real", "big", "small", "list", "flag", "none"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt("int"), 7);
    EXPECT_EQ(prefs.GetString("text"), "t");
    EXPECT_EQ(prefs.GetInt("max"), 2147483647);
}

// A save of another kind is the player's all the same: read as its text, for the start to keep
// aside and tell.
TEST(WebPrefsTest, ASaveOfAnotherKindReadsAsItsText) {
    // The number 12 would pass IsInt32 under another key; here it must come back as text.
    for (const char* save : {"12", "1.5", "[1]", "true"}) {
        FakeStore store;
        store.texts[kEntry] = std::string(R"({"version":1,"values":{"mainSave":)") + save + "}}";
        const WebPrefs prefs(store);
        EXPECT_EQ(prefs.GetString("mainSave"), save);
    }
}

TEST(WebPrefsTest, BytesThatAreNotUtf8DoNotLoseTheEntry) {
    FakeStore store;
    WebPrefs prefs(store);
    prefs.SetInt("language", 1);
    // The literal is split because "\xffb" would be read as one longer hex escape.
    prefs.SetString("pasted", std::string("a\xff") + "b");
    EXPECT_TRUE(prefs.StorageWorks());
    const WebPrefs reloaded(store);
    EXPECT_EQ(reloaded.GetInt("language"), 1);
    // The bad byte comes back as the three UTF-8 bytes of U+FFFD, with its neighbours intact.
    EXPECT_EQ(reloaded.GetString("pasted"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace brivell
