#include "scene/Content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace brivell {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kContent = BRIVELL_SOURCE_CONTENT;

// A copy of the default content in a fresh folder, to be broken one file at a time.
class BrokenContent : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("brivell-content-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* file : {"items.json", "creatures.json", "lands.json", "texts.json"}) {
            fs::copy_file(kContent / file, dir / file);
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Read(const char* file) {
        std::ifstream in(dir / file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
    void Replace(const char* file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(file, text.replace(at, from.size(), to));
    }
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

TEST_F(BrokenContent, EveryFaultNamesTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::string from, to;
        std::vector<std::string> said;
    };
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
        {"texts.json",
         R"({"id": 44, "pl": "Monety: ", "en": "Coins: "})",
         R"({"id": 44, "pl": "Monety: "})",
         {"texts.json", "inScript entry 44", "missing field \"en\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        SetUp();
        Replace(c.file, c.from, c.to);
        const std::string error = LoadError();
        for (const std::string& part : c.said)
            EXPECT_THAT(error, HasSubstr(part));
    }
}

TEST_F(BrokenContent, AMissingFileIsNamed) {
    fs::remove(dir / "lands.json");
    EXPECT_THAT(LoadError(), HasSubstr("lands.json: cannot be read"));
}

}  // namespace
}  // namespace brivell
