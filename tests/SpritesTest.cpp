/*
 * Checks how sprite sheets written as text become images and how images are placed in an atlas.
 * ParseSpriteSheet appends to the given vector and returns an error text, empty on success;
 * LoadSprites does the same for a folder and returns sprites and error together. The first tests
 * use small sheets held in strings, while a later one reads the game's own sheets, so a mistake in
 * the art fails here too.
 */
#include "app/render/Sprites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace brivell {
namespace {

using testing::HasSubstr;

constexpr Rgba kRed{255, 0, 0, 255};
// The 128 is the 80 at the end of #0000ff80 in the sheet; a colour of six digits, like the red,
// gets alpha 255.
constexpr Rgba kHalfBlue{0, 0, 255, 128};
constexpr Rgba kClear{0, 0, 0, 0};

// A palette line is one character and a colour, and words after the colour are ignored. The dot
// needs no entry and means transparent. A blank line ends a block, and a mirrored sprite has no
// rows of its own.
constexpr const char* kSheet =
    "# two colours\n"
    "palette\n"
    "r #ff0000  red\n"
    "b #0000ff80\n"
    "\n"
    "sprite base\n"
    "rr\n"
    "rr\n"
    "\n"
    "sprite over on base\n"
    "b.\n"
    ".b\n"
    "\n"
    "sprite wide\n"
    "r.b\n"
    "\n"
    "sprite flipped mirror wide\n";

TEST(SpritesTest, ReadsGridsWithTheirPaletteBasesAndMirrors) {
    std::vector<SpriteImage> sprites;
    ASSERT_EQ(ParseSpriteSheet(kSheet, "test.txt", sprites), "");
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[0].name, "base");
    EXPECT_EQ(sprites[0].At(1, 1), kRed);
    // Transparent pixels of a sprite drawn on a base show the base.
    EXPECT_EQ(sprites[1].At(0, 0), kHalfBlue);
    // At takes the column first, then the row. Column 1 of the row "b." is a dot, so the red of
    // the base shows through.
    EXPECT_EQ(sprites[1].At(1, 0), kRed);
    EXPECT_EQ(sprites[2].width, 3);
    EXPECT_EQ(sprites[2].height, 1);
    EXPECT_EQ(sprites[2].At(1, 0), kClear);
    // Mirroring turns r.b into b.r, so the two end colours change places.
    EXPECT_EQ(sprites[3].At(0, 0), kHalfBlue);
    EXPECT_EQ(sprites[3].At(2, 0), kRed);
}

TEST(SpritesTest, ErrorsNameTheFileLineAndFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"palette\nrr #ff0000\n", "x.txt:2: a palette entry"},
        {"palette\nr ff0000\n", "x.txt:2: a palette entry"},
        {"palette\nr #ff00zz\n", "x.txt:2: a palette entry"},
        {"sprite a\n.z\n", "x.txt:1: the character 'z' in a is not in the palette"},
        {"sprite a\n..\n...\n", "x.txt:1: row 2 of a is not as long as the first"},
        {"sprite a\n.\n\nsprite a\n.\n", "x.txt:4: the sprite a exists already"},
        {"sprite a on nothing\n.\n", "x.txt:1: no sprite nothing is defined before this one"},
        {"sprite a\n.\n\nsprite b on a\n..\n",
         "x.txt:4: the sprite b is not the size of its base a"},
        {"sprite a\n.\n\nsprite b under a\n", "x.txt:4: expected \"on\" or \"mirror\""},
        {"sprite\n", "x.txt:1: expected \"palette\""},
        {"tile grass\n", "x.txt:1: expected \"palette\""},
        {"sprite a\n\n", "x.txt:1: the sprite a has no rows"},
    };
    for (const Case& c : cases) {
        std::vector<SpriteImage> sprites;
        EXPECT_THAT(ParseSpriteSheet(c.text, "x.txt", sprites), HasSubstr(c.message)) << c.text;
    }
}

TEST(SpritesTest, AtlasRowsHoldSpritesSideBySideWithoutOverlap) {
    std::vector<SpriteImage> sprites;
    for (int size : {16, 16, 16, 32, 16})
        sprites.push_back({"s", size, size, {}});
    // Three sprites of 16 fill the width of 48 at x 0, 16 and 32. The one of 32 no longer fits and
    // opens a row at y 16, and the last goes beside it at x 32. The height is 16 + 32 = 48, as the
    // tallest sprite of a row sets that row's height.
    const AtlasLayout layout = PackAtlas(sprites, 48);
    ASSERT_EQ(layout.places.size(), 5u);
    EXPECT_EQ(layout.places[2].x, 32);
    EXPECT_EQ(layout.places[2].y, 0);
    EXPECT_EQ(layout.places[3].x, 0);
    EXPECT_EQ(layout.places[3].y, 16);
    EXPECT_EQ(layout.places[4].x, 32);
    EXPECT_EQ(layout.places[4].y, 16);
    EXPECT_EQ(layout.height, 48);
    EXPECT_EQ(layout.width, 48);
}

TEST(SpritesTest, TheGamesSheetsReadWholeAndHoldTheArtTheWorldNames) {
    const SpriteSet set = LoadSprites(std::filesystem::path(BRIVELL_SOURCE_CONTENT) / "sprites");
    // Fatal, because without the sheets every name below would fail as well and bury the real
    // error.
    ASSERT_EQ(set.error, "");
    std::vector<std::string> names;
    for (const SpriteImage& sprite : set.sprites)
        names.push_back(sprite.name);
    // A sprite renamed or removed in the sheets fails here by name; extra sprites are allowed.
    for (const char* name :
         {"tile_grass",        "tile_path",           "tile_water",      "tile_tree",
          "tile_flowers",      "tile_sand",           "tile_house",      "tile_wall",
          "tile_forest_floor", "tile_forest_tree",    "tile_camp",       "player",
          "player_up",         "player_left",         "player_right",    "person",
          "road_sign",         "shop_stall",          "deed_chest",      "deed_shrine",
          "deed_well",         "creature_dzdzownica", "creature_mrowka", "creature_zuk",
          "creature_mucha",    "creature_osa",        "creature_wrobel", "creature_jaszczurka",
          "creature_sroka",    "creature_orzel",      "creature_wilk",   "item_potion_red",
          "item_potion_blue",  "item_helmet",         "item_armour",     "item_sword",
          "item_shield",       "item_boots",          "item_ring",       "item_amulet",
          "item_rune",         "item_scroll",         "item_herb",       "item_feather",
          "item_coin",         "icon_fight",          "icon_talk",       "icon_travel",
          "icon_shop",         "icon_other",          "icon_star"}) {
        EXPECT_THAT(names, testing::Contains(name));
    }
    for (const SpriteImage& sprite : set.sprites) {
        // At needs a full grid, one pixel for every column of every row.
        EXPECT_EQ(sprite.pixels.size(), static_cast<size_t>(sprite.width * sprite.height));
        EXPECT_TRUE(
            std::any_of(sprite.pixels.begin(), sprite.pixels.end(), [](Rgba p) { return p.a > 0; }))
            << sprite.name << " is empty";
    }
}

TEST(SpritesTest, AMissingFolderIsAnError) {
    const SpriteSet set = LoadSprites("/nonexistent/sprites");
    // The message has to name the folder, so that a wrong content path can be recognised from it.
    EXPECT_THAT(set.error, HasSubstr("/nonexistent/sprites"));
    EXPECT_TRUE(set.sprites.empty());
}

}  // namespace
}  // namespace brivell
