/*
 * Checks that broken game content is refused with words that tell where the fault stands, and that
 * items without a timely way to the player are reported. The first half works on files: a fixture
 * copies the default content into a temporary folder, puts one raw value into one JSON file, loads
 * the folder and searches the error text. The second half works in memory: small functions change
 * a loaded world, and the faults found are compared in number, order and opening words. Both
 * halves lean on entry numbers and tags of content kept elsewhere, so reordering that content
 * means changing the cases here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "scene/Content.h"
#include "scene/ItemSources.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::TempFolder;
using testing::HasSubstr;

// Read from and never written to here. It must not end in a slash: the item-source test takes its
// parent to find tests/content, and the parent of "a/content/" would be "a/content" itself.
const fs::path kContent = BRIVELL_SOURCE_CONTENT;

// A whole copy of the default content, sprites too, with one value put in at a time.
class CheckedContent : public testing::Test {
protected:
    // Declared before `dir`, whose initializer reads its path; members are initialized in the
    // order of their declaration.
    TempFolder folder{"brivell-checks"};
    const fs::path dir = folder.path / "content";

    // Runs before each test and again for every case of the table below, so that a value put in by
    // one case is gone before the next.
    void SetUp() override {
        // Has to come before the removal: with an empty path `dir` would be plain "content", and
        // the removal would hit a folder of that name in the working directory.
        ASSERT_FALSE(folder.path.empty());
        fs::remove_all(dir);
        // Without an overwrite option the copy fails on files that exist already, hence the
        // removal just before.
        fs::copy(kContent, dir, fs::copy_options::recursive);
    }

    // Puts `value`, written as it stands, at `pointer` of the file: numbers beyond what a JSON
    // library holds go in as text.
    void Put(const char* file, const char* pointer, const std::string& value) {
        // The temporary stream closes at the end of this statement, so the file is free to be
        // written again below.
        json doc = json::parse(std::ifstream(dir / file));
        // A marker string holds the place, since the value may be no number the library can store.
        // A member the pointer names but the file lacks is created, so a case can also add a
        // field.
        doc[json::json_pointer(pointer)] = "@value@";
        std::string text = doc.dump();
        // The 9 characters are the 7 of the marker and its two quotes, so the value lands bare:
        // "@value@" becomes 3e38, a number and not a string. A string value must therefore bring
        // its own quotes, as the sprite cases do.
        text.replace(text.find("\"@value@\""), 9, value);
        // The stream is gone at the end of the statement, which flushes the text before the loader
        // reads it.
        std::ofstream(dir / file) << text;
    }

    // Gives an empty string when the content loads, so a case that is wrongly accepted fails on
    // its first expected part. An exception of another type is not caught and fails the test.
    std::string LoadError(const fs::path& from) {
        try {
            LoadContent(from);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(CheckedContent, ValuesOutOfTheirRangeAndBrokenRulesAreRefusedWhereTheyStand) {
    struct Case {
        const char* file;
        const char* pointer;
        std::string value;
        // Parts that must each occur somewhere in the message; their order and the words between
        // them are not checked.
        std::vector<std::string> said;
    };
    // Several values are picked to fit one type and not the next: 3e38 fits a float but no int,
    // 1e300 a double but no float, and a 1 with 399 zeros not even a double, so parsing itself
    // fails. The distances follow from the default world: an arrival at (8.5, 23.5) and a point at
    // (8.5, 23) stand 1 and 1.5 from a deed at (8.5, 24.5), both within the 1.6 to be kept. Moving
    // that deed changes the expected words.
    const Case cases[] = {
        // Numbers that do not fit what the game holds them in.
        {"lands.json",
         "/lands/0/roads/0/time",
         "3e38",
         {"lands.json", "entry 0 (id 0), road 0", "time is not 0 to 86400"}},
        {"creatures.json",
         "/0/coins",
         "[2, 3e38]",
         {"creatures.json", "tag \"dzdzownica\"", "coins is not 0 to 1000000"}},
        {"player.json",
         "/statistics/coins",
         "3e38",
         {"player.json", "statistics", "coins is not 0 to 1000000"}},
        {"lands.json",
         "/lands/0/arrival",
         "[1e300, 32.5]",
         {"lands.json", "entry 0 (id 0)", "field \"arrival\" is out of range"}},
        {"items.json",
         "/17/add_charyzma",
         "18446744073709551615",
         {"items.json", "entry 17 (id 17)", "field \"add_charyzma\" is out of range"}},
        {"items.json", "/0/id", "1" + std::string(399, '0'), {"items.json", "not valid JSON"}},
        {"items.json",
         "/13/add_speed",
         "500",
         {"items.json", "(id 13)", "add_speed is not -100 to 100"}},
        {"items.json", "/18/runeId", "99", {"items.json", "(id 18)", "runeId is not 0 to 6"}},
        // Counts and ranges below nothing.
        {"lands.json",
         "/lands/0/spawners/0/start",
         "-1",
         {"lands.json", "entry 0 (id 0), spawner 0", "start is below 0"}},
        {"missions.json", "/places/0/max", "-3", {"missions.json", "place 0", "max is below 0"}},
        {"missions.json",
         "/persons/1/offers/0/items",
         "[4, 78]",
         {"missions.json", "person 1, offer 0", "items names 78, which items.json lacks"}},
        {"missions.json",
         "/places/0/every",
         "0",
         {"missions.json", "place 0", "every is not above 0"}},
        {"creatures.json",
         "/0/hp",
         "[-20, -14]",
         {"creatures.json", "tag \"dzdzownica\"", "hp is not 0 to 1000000"}},
        {"creatures.json",
         "/1/dodge",
         "[2, 150]",
         {"creatures.json", "tag \"mrowka\"", "dodge is not 0 to 100"}},
        // Lands and what stands in them.
        {"lands.json",
         "/lands/1/rows",
         R"([""])",
         {"lands.json", "entry 1 (id 1)", "rows are empty"}},
        {"lands.json", "/lands/1/origin", "[10, 20]", {"lands.json", "entry 1", "overlaps land 0"}},
        {"lands.json",
         "/lands/1/origin",
         "[3e5, 0]",
         {"lands.json", "entry 1 (id 1)", "origin lies beyond 100000 units"}},
        {"lands.json",
         "/lands/0/persons/0/at",
         "[30, 5]",
         {"lands.json", "entry 0", "person 0 [30, 5] lies outside land 0 of lands.json, 24 x 36"}},
        {"missions.json",
         "/places/1/sign/at",
         "[13.4, -2]",
         {"missions.json", "place 1", "sign [13.4, -2] lies outside land 1 of lands.json"}},
        {"lands.json",
         "/lands/0/deeds/0/at",
         "[12, 33]",
         {"lands.json", "entry 0",
          "deed 0 stands 1.5 from road 0; zones stand more than 3.2 apart"}},
        {"lands.json",
         "/lands/0/arrival",
         "[8.5, 23.5]",
         {"lands.json", "entry 0",
          "deed 0 stands 1 from arrival; arrivals and fight places stand more than 1.6 from "
          "every zone"}},
        {"missions.json",
         "/places/0/points/0",
         "[8.5, 23]",
         {"missions.json", "place 0", "point 0 stands 1.5 from lands.json entry 0, deed 0"}},
        // Solid tiles: nothing stands on one, and every zone can be walked to.
        {"lands.json",
         "/lands/0/deeds/0/at",
         "[17.5, 11.5]",
         {"lands.json", "entry 0", "deed 0 [17.5, 11.5] stands on a solid tile 'w' of land 0"}},
        {"lands.json",
         "/lands/0/arrival",
         "[4.5, 17.5]",
         {"lands.json", "entry 0", "arrival [4.5, 17.5] stands on a solid tile 'h'"}},
        {"lands.json",
         "/lands/1/rows/1",
         R"("tdtdddtdtddppdtddddddddt")",
         {"lands.json", "entry 1",
          "spawner 4 point 3 [3.5, 34.5] cannot be walked to from land 1's arrival"}},
        {"lands.json",
         "/lands/0/legend/w",
         R"({"sprite": "tile_water", "solid": true, "deep": true})",
         {"lands.json", "entry 0", "legend 'w'", "unknown field \"deep\""}},
        {"lands.json",
         "/lands/0/legend/w",
         "7",
         {"lands.json", "entry 0", "legend 'w' is neither a sprite nor a tile"}},
        // Sprites the sheets do not draw.
        {"creatures.json",
         "/0/sprite",
         R"("creature_nothing")",
         {"creatures.json", "tag \"dzdzownica\"", "sprite \"creature_nothing\" is in no sheet of"}},
        {"lands.json",
         "/lands/1/legend/c",
         R"("tile_nothing")",
         {"lands.json", "entry 1, legend 'c'", "sprite \"tile_nothing\" is in no sheet"}},
        {"lands.json",
         "/lands/0/roads/0/sign",
         R"("road_nothing")",
         {"lands.json", "entry 0, road 0", "sign \"road_nothing\" is in no sheet"}},
        {"missions.json",
         "/places/1/deed/sprite",
         R"("deed_nothing")",
         {"missions.json", "place 1, deed", "sprite \"deed_nothing\" is in no sheet"}},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters to keep the 400-digit id out of the trace.
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.substr(0, 20));
        SetUp();
        Put(c.file, c.pointer, c.value);
        const std::string error = LoadError(dir);
        for (const std::string& part : c.said)
            EXPECT_THAT(error, HasSubstr(part));
    }
}

// The control for the table above: the unchanged copy must load, or a case could meet a fault that
// it did not put in.
TEST_F(CheckedContent, TheCopyOfTheDefaultWorldLoads) {
    EXPECT_EQ(LoadError(dir), "");
}

TEST_F(CheckedContent, AFileWhereAFolderBelongsIsNamed) {
    EXPECT_THAT(LoadError(dir / "items.json"), HasSubstr("items.json: is not a folder"));
    // The folder has to go first, as a file cannot be opened for writing under the name of an
    // existing folder.
    fs::remove_all(dir / "sprites");
    std::ofstream(dir / "sprites") << "sprite tile_grass\n";
    EXPECT_THAT(LoadError(dir), HasSubstr((dir / "sprites").string() + ": cannot be read"));
}

// The item-source rule over the small test world, whose one item (id 1) nothing gives until a
// case gives it a way into the bag; the wolf lives in land 1, the lord is made where a case needs
// him.
TEST(ItemSourcesTest, AnItemWithNoWayIntoTheBagOrNoneInTimeForItsMissionIsNamed) {
    // Loaded once, and changed later in memory, so the loader's own checks do not see what the
    // cases add.
    const Content world = LoadContent(kContent.parent_path() / "tests/content");
    const auto keep = [](int land, const char* kind) {
        return [=](Content& c) { c.lands[land].spawners.push_back({kind, 1, 1, 45, {}}); };
    };
    // A drop alone is no source: the cases expect the fault to stay until something also spawns
    // the wolf in a land that can be reached.
    const auto wolfDrops = [](Content& c) { c.creatures[0].drops.push_back({1, 10}); };
    const auto road = [](Content& c) { c.lands[0].roads.push_back({1, 60, {}, "sign"}); };
    // The counter decides: with -1 the ware puts the item into the bag, with 3 it is a mission
    // ware and the item still counts as given by nothing.
    const auto sell = [](int counter) {
        return [=](Content& c) {
            c.lands[0].shops.push_back({{}, "stall", {}, {{1, 5, counter}}});
        };
    };
    // Copies the wolf as it stands when the change is applied, then replaces its drops. No road to
    // land 5 is added, yet the drop is expected to count as a source; it comes too late, though,
    // for missions 1 and 3.
    const auto lord = [](Content& c) {
        CreatureDef boss = c.creatures[0];
        boss.tag = "lord";
        boss.land = 5;
        boss.stats.enyId = kBossId;
        boss.drops = {{1, 35}};
        c.creatures.push_back(boss);
        c.lands[5].spawners.push_back({"lord", 1, 0, 900, {}});
    };
    // Person 0 stands in land 0 and asks for the item in the words of missions 1 and 3.
    const auto asked = [](Content& c) {
        c.lands[0].persons.push_back({0, {}, "person"});
        c.missionPersons[0].offers[0].items = {1};
        c.missionPersons[0].offers[2].items = {1};
    };
    // Brings wolves for mission 3 alone, so with the item asked for twice, mission 1 is still
    // expected to be named.
    const auto placeOfMission3 = [](Content& c) {
        MissionPlaceDef place;
        place.mission = 3;
        place.spawner = {"wolf", 1, 1, 45, {}};
        c.missionPlaces.push_back(place);
    };
    // Mission 1 counts counter 0, which nothing but the item raises here.
    const auto counted = [](Content& c) {
        c.lands[0].persons.push_back({0, {}, "person"});
        c.items[0].parameters.isGivingProgress = true;
        c.items[0].parameters.ProgressId = 0;
    };
    const std::string none = "items.json: entry 0, item 1 (en1): nothing in play gives it";
    const auto late = [](int mission) {
        return "missions.json: mission " + std::to_string(mission) +
               " of person 0, in land 0, needs item 1 (en1)";
    };
    struct Case {
        const char* what;
        std::vector<std::function<void(Content&)>> changes;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"the test world as it is", {}, {none}},
        {"a drop of a kind that nothing keeps about", {wolfDrops}, {none}},
        {"a drop of a kind kept about in the first land", {wolfDrops, keep(0, "wolf")}, {}},
        {"a drop in a land no road leads to", {wolfDrops, keep(1, "wolf")}, {none}},
        {"a drop in a land a road leads to", {wolfDrops, keep(1, "wolf"), road}, {}},
        {"an ordinary ware", {sell(-1)}, {}},
        {"a mission ware, which adds no item", {sell(3)}, {none}},
        {"the lord's drop", {lord}, {}},
        {"asked for, and only the lord drops it", {lord, asked}, {late(1), late(3)}},
        {"asked for, and it comes from a later land",
         {wolfDrops, keep(1, "wolf"), road, asked},
         {late(1), late(3)}},
        {"asked for, and it comes from the person's land", {wolfDrops, keep(0, "wolf"), asked}, {}},
        {"asked for, and the place of mission 3 brings it",
         {wolfDrops, placeOfMission3, asked},
         {late(1)}},
        {"counted by the goal, and nothing gives it",
         {counted},
         {none, late(1) + " for counter 0", late(3) + " for counter 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, since the changes append to lists and would otherwise pile
        // up.
        Content content = world;
        for (const auto& change : c.changes)
            change(content);
        const std::vector<std::string> faults = ItemSourceFaults(content);
        // Stops the test on a differing count, so the loop below cannot index past the expected
        // faults.
        ASSERT_EQ(faults.size(), c.faults.size()) << testing::PrintToString(faults);
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_THAT(faults[i], testing::StartsWith(c.faults[i]));
    }
}

// Loading is not enough to show this: the small test world loads without an error although its
// item has no source, so the faults are asked for separately.
TEST(ItemSourcesTest, EveryItemOfTheDefaultWorldComesInTime) {
    EXPECT_THAT(ItemSourceFaults(LoadContent(kContent)), testing::IsEmpty());
}

}  // namespace
}  // namespace brivell
