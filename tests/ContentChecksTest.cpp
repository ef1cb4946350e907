/*
 * Breaks a copy of the default content one value at a time and checks that loading refuses it with
 * a message naming the file, the entry and the rule. Put writes the value, LoadError loads the
 * folder and hands back the message, and the table pairs each change with the pieces of text
 * expected. The expected texts quote the default content, so moving a land, a zone or a tile there
 * can call for changes here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "scene/Content.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::TempFolder;
using testing::HasSubstr;

// The source tree's content, only read here; every change is made in the copy.
const fs::path kContent = BRIVELL_SOURCE_CONTENT;

// A whole copy of the default content, sprites too, with one value put in at a time.
class CheckedContent : public testing::Test {
protected:
    TempFolder folder{"brivell-checks"};
    const fs::path dir = folder.path / "content";

    void SetUp() override {
        // With an empty path, dir would be a plain "content" in the working directory, and the
        // next line would delete that.
        ASSERT_FALSE(folder.path.empty());
        // Lets SetUp be called again to undo a change: without overwrite options, the copy fails
        // on files that already exist.
        fs::remove_all(dir);
        fs::copy(kContent, dir, fs::copy_options::recursive);
    }

    // Puts `value`, written as it stands, at `pointer` of the file: numbers beyond what a JSON
    // library holds go in as text.
    void Put(const char* file, const char* pointer, const std::string& value) {
        json doc = json::parse(std::ifstream(dir / file));
        // The marker goes in as a JSON string, so the dump holds it in quotes: 7 characters and 2
        // quotes are the 9 replaced below. A field the object lacks is added.
        doc[json::json_pointer(pointer)] = "@value@";
        std::string text = doc.dump();
        text.replace(text.find("\"@value@\""), 9, value);
        // The temporary stream is closed at the end of the statement, so the loader finds the file
        // fully written.
        std::ofstream(dir / file) << text;
    }

    // An empty result means the content loaded. Only ContentError is caught; another exception
    // fails the test.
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
        // Pieces that must all occur in the message, in whatever order.
        std::vector<std::string> said;
    };
    // The large numbers fail at different stages. 3e38 fits a float but no int, 1e300 a double but
    // no float, 18446744073709551615 an unsigned 64-bit integer but no signed one, and 1 with 399
    // zeros not even a double, so the JSON itself is refused. Distances follow from the default
    // places: the arrival at [8.5, 23.5] and the point at [8.5, 23] are 1 and 1.5 from a deed at
    // [8.5, 24.5].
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
        // Names the failing case; the cut to 20 characters keeps the 400-digit number out of the
        // output.
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.substr(0, 20));
        // Starts from a fresh copy, as the value broken by the case before could otherwise be the
        // one reported.
        SetUp();
        Put(c.file, c.pointer, c.value);
        const std::string error = LoadError(dir);
        // If the value was accepted, the error is empty and every piece is reported as absent.
        for (const std::string& part : c.said)
            EXPECT_THAT(error, HasSubstr(part));
    }
}

// The ground for the table above: the untouched copy gives no error, so an error there stems from
// the value put in.
TEST_F(CheckedContent, TheCopyOfTheDefaultWorldLoads) {
    EXPECT_EQ(LoadError(dir), "");
}

TEST_F(CheckedContent, AFileWhereAFolderBelongsIsNamed) {
    EXPECT_THAT(LoadError(dir / "items.json"), HasSubstr("items.json: is not a folder"));
    // The folder has to go first, since a file cannot be opened for writing under the name of a
    // folder.
    fs::remove_all(dir / "sprites");
    std::ofstream(dir / "sprites") << "sprite tile_grass\n";
    // The text in the file does not matter: the message must name the whole path of what should
    // have been a folder.
    EXPECT_THAT(LoadError(dir), HasSubstr((dir / "sprites").string() + ": cannot be read"));
}

}  // namespace
}  // namespace brivell
