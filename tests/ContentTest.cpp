/*
 * Checks that the content loader accepts the shipped world and refuses a damaged one with a
 * message that leads to the fault. Some tests read the default content directly, others change one
 * file's text in memory, and the BrokenContent fixture damages a copy on disk. In each refusal a
 * ContentError is caught and turned into its message, an empty string standing for a load that
 * succeeded. Many cases quote fragments of the content files word for word, so rewording or
 * reformatting those files can break cases here.
 */
#include "scene/Content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using testing::HasSubstr;

// Must be given without a trailing slash: the caption test below takes its parent_path() to find
// tests/content, and with a slash at the end that call would drop only the slash.
const fs::path kContent = BRIVELL_SOURCE_CONTENT;

// A copy of the default content in a fresh folder, to be broken one file at a time.
class BrokenContent : public testing::Test {
protected:
    // Declared ahead of dir, which is bound to this object's path; members are initialised in the
    // order they are declared.
    TempFolder folder{"brivell-content"};
    const fs::path& dir = folder.path;

    void SetUp() override {
        // A fatal assertion leaves SetUp here. With an empty dir, dir / name would be a bare
        // relative name, and the copies would be aimed at the working directory.
        ASSERT_FALSE(dir.empty());
        // SetUp also runs again between the cases of one test, so whatever the last case changed
        // must go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const fs::directory_entry& file : fs::directory_iterator(kContent)) {
            // The iterator doesn't enter subfolders and other extensions are passed over, so tests
            // on this fixture can change only the top-level .json files.
            if (file.path().extension() == ".json")
                fs::copy_file(file.path(), dir / file.path().filename());
        }
    }

    // Gives the whole file as one string, or an empty one if it can't be opened; Replace then
    // fails because it doesn't find its fragment.
    std::string Read(const char* file) {
        std::ifstream in(dir / file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Overwrites the whole file. The stream is a temporary, destroyed at the end of the statement,
    // so the text is flushed and closed before LoadError reads the folder.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Changes only the first occurrence of from, so a fragment that comes up several times in a
    // file hits its earliest entry.
    void Replace(const char* file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        const size_t at = text.find(from);
        // Catches a case whose fragment is no longer in the content. It returns from Replace
        // alone: the caller carries on with the file unchanged, the test already marked as failed.
        ASSERT_NE(at, std::string::npos) << from;
        Write(file, text.replace(at, from.size(), to));
    }
    // Returns the loader's message, or an empty string when the folder loads. Only ContentError is
    // caught; an exception of another type escapes and fails the test.
    std::string LoadError() {
        try {
            LoadContent(dir);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST(ContentTest, TheDefaultWorldLoads) {
    const Content content = LoadContent(kContent);
    EXPECT_GE(content.lands.size(), 2u);
    EXPECT_EQ(content.FindCreature("wilk")->stats.FightPlaceId, 1);
    EXPECT_EQ(content.FindItem(18)->parameters.runeId, 1);
    EXPECT_EQ(content.texts.inScript[43].en, "Experience: ");
}

// Does for a callable what LoadError does for the folder: the loaded content is thrown away and
// only the message, empty on success, is kept.
template <class Load>
std::string ErrorOf(Load load) {
    try {
        load();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// One file changed over content loaded before: reading that file again gives what reading every
// file gives, the same content or the same error, missions.json read again where it names what
// the changed file holds.
TEST(ContentTest, ReloadingOneChangedFileGivesWhatLoadingEveryFileGives) {
    struct Case {
        const char* file;
        std::string from, to;
        bool loads;
    };
    const Case cases[] = {
        {"items.json", "[", "[{", false},  // not JSON
        {"items.json", R"("id": 20, "icon")", R"("id": 98, "icon")",
         false},                                                           // asked for by missions
        {"creatures.json", R"("tag": "osa")", R"("tag": "osa2")", false},  // called up by missions
        {"missions.json", R"("kind": "osa")", R"("kind": "osa2")", false},
        {"sprites/jungle.txt", "sprite person_explorer", "sprite person_gone", false},
        {"texts.json", R"("Experience: ")", R"("Exp: ")", true},
    };
    const ContentFiles files = ReadContentFiles(kContent);
    const Content loaded = LoadContent(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // A fresh copy for each case, so changes don't add up and loaded still matches files.
        ContentFiles changed = files;
        std::string& text = changed.texts.at(c.file);
        // If the fragment is gone from the file, find gives npos and replace throws
        // std::out_of_range, which fails the test instead of comparing unchanged content.
        text.replace(text.find(c.from), c.from.size(), c.to);
        const std::string whole = ErrorOf([&] { LoadContent(changed); });
        EXPECT_EQ(whole.empty(), c.loads) << whole;
        // The full load's message is the yardstick: the reload must fail with the very same words,
        // or succeed where it succeeds.
        EXPECT_EQ(ErrorOf([&] { ReloadContent(loaded, changed, c.file); }), whole);
        // Two empty errors show only that both ways loaded, so the changed caption is compared as
        // well.
        if (c.loads) {
            EXPECT_EQ(ReloadContent(loaded, changed, c.file).texts.inScript[43].en,
                      LoadContent(changed).texts.inScript[43].en);
        }
    }
}

// The world plan: each kind's land, kill counter and daily counter, which the missions and the
// daily mission groups count on.
TEST(ContentTest, CreaturesCarryTheCountersOfTheWorldPlan) {
    struct Kind {
        const char* tag;
        int land, killCounter, dailyId;
    };
    // Five kinds for each of lands 0 to 4. No kill counter comes twice, and the daily ids use each
    // number from 2 to 26 once.
    const Kind kinds[] = {
        {"dzdzownica", 0, 0, 2},
        {"mrowka", 0, 1, 3},
        {"zuk", 0, 2, 4},
        {"mucha", 0, 3, 5},
        {"osa", 0, 4, 6},
        {"wrobel", 1, 18, 7},
        {"jaszczurka", 1, 19, 8},
        {"sroka", 1, 20, 9},
        {"orzel", 1, 21, 10},
        {"wilk", 1, 17, 16},
        {"trujacyslimak", 2, 31, 22},
        {"sarna", 2, 32, 23},
        {"mrowkojad", 2, 33, 24},
        {"zolw", 2, 34, 25},
        {"waz", 2, 35, 26},
        {"skorpion", 3, 36, 17},
        {"trujacypajak", 3, 37, 18},
        {"grzechotnik", 3, 38, 19},
        {"gepard", 3, 39, 20},
        {"sep", 3, 61, 21},
        {"ryba", 4, 49, 11},
        {"trujacazaba", 4, 50, 12},
        {"delfin", 4, 51, 13},
        {"mewa", 4, 52, 14},
        {"rekin", 4, 53, 15},
    };
    const Content content = LoadContent(kContent);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.tag);
        const CreatureDef* creature = content.FindCreature(kind.tag);
        // Fatal, since the lines below dereference the pointer; the kinds after a missing one are
        // then not checked.
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->land, kind.land);
        EXPECT_EQ(creature->stats.FightPlaceId, kind.land);
        EXPECT_TRUE(creature->stats.isGivingProgress);
        EXPECT_EQ(creature->stats.progressId, kind.killCounter);
        EXPECT_EQ(creature->stats.dailyProgressId, kind.dailyId);
    }
}

// Fixtures build their worlds with the game's builders over tests/content, so that world needs
// every caption the builders ask for: a key added to content/texts.json goes there too.
TEST(ContentTest, TheTestWorldHasEveryCaptionOfTheDefaultWorld) {
    const Content game = LoadContent(kContent);
    const Content tests = LoadContent(kContent.parent_path() / "tests/content");
    // Checked one way and by key only: the test world may have captions of its own and other words
    // for the same key.
    for (const auto& [key, text] : game.texts.ui)
        EXPECT_TRUE(tests.texts.ui.contains(key)) << key;
}

TEST_F(BrokenContent, EveryFaultNamesTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::string from, to;
        // Each part must occur somewhere in the message; their order is not checked.
        std::vector<std::string> said;
    };
    // Entries are counted from 0: renaming id 10 to 9 blames entry 10, the later of the two.
    // Moving wilk to land 0, which has five kinds already, makes the 6 of that message. The last
    // case cuts the comma before id 26 along with the entry, so the file stays valid JSON and only
    // the count, 26 of 27, is wrong.
    const Case cases[] = {
        {"items.json", "[", "[{", {"items.json", "not valid JSON"}},
        {"items.json",
         R"("id": 9, "icon": "item_sword", )",
         R"("id": 9, )",
         {"items.json", "entry 9 (id 9)", "missing field \"icon\""}},
        {"items.json", R"("id": 10,)", R"("id": 9,)", {"items.json", "entry 10", "duplicate id 9"}},
        {"items.json",
         R"("add_ad": 3,)",
         R"("add_attack": 3,)",
         {"items.json", "(id 9)", "unknown field \"add_attack\""}},
        {"items.json", R"("id": 89,)", R"("id": 100,)", {"items.json", "id 100 is not 0 to 99"}},
        {"creatures.json",
         R"({"item": 0, "rate": 20})",
         R"({"item": 0, "rate": "often"})",
         {"creatures.json", "tag \"dzdzownica\"", "drop 0", "\"rate\" is not a number"}},
        {"creatures.json",
         R"({"item": 9, "rate": 5})",
         R"({"item": 98, "rate": 5})",
         {"creatures.json", "dzdzownica", "drops item 98"}},
        {"lands.json", R"("kind": "zuk")", R"("kind": "smok")", {"lands.json", "\"smok\""}},
        {"lands.json", R"("to": 1,)", R"("to": 7,)", {"lands.json", "entry 0", "land 7"}},
        {"lands.json",
         R"("creature": [7.5, 1.5]})",
         R"("creature": [8.5, 1.5]})",
         {"lands.json", "entry 1", "fightPlace is not the same as land 0's"}},
        {"texts.json",
         R"({"id": 44, "pl": "Monety: ", "en": "Coins: "})",
         R"({"id": 44, "pl": "Monety: "})",
         {"texts.json", "inScript entry 44", "missing field \"en\""}},
        // Numbers the game indexes its arrays with, one past the end of each.
        {"creatures.json",
         R"("progressId": 0,)",
         R"("progressId": 63,)",
         {"creatures.json", "dzdzownica", "progressId is not 0 to 62"}},
        {"creatures.json",
         R"("dailyProgressId": 2})",
         R"("dailyProgressId": 27})",
         {"creatures.json", "dzdzownica", "dailyProgressId is not 0 to 26"}},
        {"items.json",
         R"("ProgressId": 5,)",
         R"("ProgressId": 63,)",
         {"items.json", "(id 4)", "ProgressId is not 0 to 62"}},
        {"items.json",
         R"("isGivingProgress": true, "ProgressId": 5,)",
         R"("isGivingProgress": true,)",
         {"items.json", "(id 4)", "missing field \"ProgressId\""}},
        {"lands.json",
         R"("counter": 10,)",
         R"("counter": -1,)",
         {"lands.json", "entry 0", "deed 0", "counter is not 0 to 62"}},
        {"lands.json",
         R"({"person": 0,)",
         R"({"person": 11,)",
         {"lands.json", "entry 0", "person 0", "person is not 0 to 10"}},
        {"player.json",
         R"({"place": 8, "item": 0})",
         R"({"place": 6, "item": 0})",
         {"player.json", "bag", "item 0 cannot be worn at place 6"}},
        {"player.json",
         R"({"place": 8, "item": 0})",
         R"({"place": 8, "item": 98})",
         {"player.json", "bag", "item 98 is not in items.json"}},
        {"player.json",
         R"({"place": 8, "item": 0})",
         R"({"place": 9, "item": 0})",
         {"player.json", "bag", "place 9 is named twice"}},
        {"player.json",
         R"({"maxLevel": 10, "points": 1})",
         R"({"maxLevel": 0, "points": 1})",
         {"player.json", "skill 0", "maxLevel is below 1"}},
        {"player.json",
         R"("maxHP": 100,)",
         R"("maxHP": 0,)",
         {"player.json", "statistics", "maxHP, maxEnergy and maxXP are not all above 0"}},
        {"player.json",
         R"("coins": 10)",
         R"("coins": 10, "gold": 5)",
         {"player.json", "statistics", "unknown field \"gold\""}},
        {"rarities.json",
         R"([0.85, 0.85, 0.85, 0.35])",
         R"([0.85, 0.85, 1.5, 0.35])",
         {"rarities.json", "entry 0 (rarity 0)", "is not a colour"}},
        {"rarities.json",
         R"({"rarity": 6, "color": [0.25, 0.95, 0.90, 1]})",
         R"({"rarity": 7, "color": [0.25, 0.95, 0.90, 1]})",
         {"rarities.json", "entry 6", "rarities must run 0, 1, 2... in order"}},
        // Shops: what they sell, for how much, and the one walking stick.
        {"lands.json",
         R"({"item": 13, "price": 50})",
         R"({"item": 98, "price": 50})",
         {"lands.json", "entry 0", "a shop sells item 98"}},
        {"lands.json",
         R"({"item": 0, "price": 12})",
         R"({"item": 0, "price": -1})",
         {"lands.json", "shop 0", "ware 0", "price is below 0"}},
        {"lands.json",
         R"("counter": 8, "stick")",
         R"("counter": 63, "stick")",
         {"lands.json", "ware 6", "counter is not 0 to 62"}},
        {"lands.json",
         R"({"item": 1, "price": 35})",
         R"({"item": 1, "price": 35, "stick": true})",
         {"lands.json", "entry 1", "a second ware is the walking stick"}},
        // The bestiary's page of a land tells five kinds apart.
        {"creatures.json",
         R"("tag": "wilk", "enyId": 10, "land": 1)",
         R"("tag": "wilk", "enyId": 10, "land": 0)",
         {"creatures.json", "land 0", "has 6 kinds; a land has at most 5"}},
        {"daily.json",
         R"({"id": 0, "goal": 250})",
         R"({"id": 0, "goal": 0})",
         {"daily.json", "entry 0 (id 0)", "goal is not above 0"}},
        {"daily.json",
         R"(,
  {"id": 26, "goal": 6})",
         "",
         {"daily.json", "holds 26 goals, the game has 27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The framework has run this once before the body; running it for each case gives every
        // fault an undamaged copy, so the error comes from that fault alone.
        SetUp();
        Replace(c.file, c.from, c.to);
        // If the damaged content loads after all, this is empty and each expected part fails.
        const std::string error = LoadError();
        for (const std::string& part : c.said)
            EXPECT_THAT(error, HasSubstr(part));
    }
}

TEST_F(BrokenContent, AWorldWithoutLandsIsRefused) {
    // Well-formed JSON with the expected key, so it is the count of lands that is refused, not the
    // syntax.
    Write("lands.json", R"({"lands": []})");
    EXPECT_THAT(LoadError(), HasSubstr("lands.json: holds 0 lands, the world has 1 to 6"));
}

TEST_F(BrokenContent, AMissingFileIsNamed) {
    // The unreadable file has to surface as a ContentError, as LoadError lets a filesystem or
    // stream exception through.
    fs::remove(dir / "lands.json");
    EXPECT_THAT(LoadError(), HasSubstr("lands.json: cannot be read"));
}

}  // namespace
}  // namespace brivell
