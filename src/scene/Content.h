#pragma once

// The default world as the files in content/ describe it. LoadContent reads and checks them;
// MakeGame turns them into scene objects.

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/enymieStats.h"
#include "items/itemParameters.h"
#include "platform/Values.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"

namespace brivell {

// A text in both languages; At(languageId) picks one.
struct LocalText {
    std::string pl;
    std::string en;
    const std::string& At(int languageId) const { return languageId == 1 ? en : pl; }
};

struct ItemDef {
    itemParameters parameters;  // every value of the item prototype
    std::string icon;
};

struct DropDef {
    int item = 0;
    float rate = 0;  // percent
};

struct CreatureDef {
    std::string tag;  // the kind's creature tag, also the bestiary's key
    LocalText name;
    std::string sprite;
    int land = 0;
    enymieStats stats;  // ranges, rewards and counters; the drop lists are wired from `drops`
    std::vector<DropDef> drops;
};

// Keeps so many creatures of one kind about: `start` at first, then one more every `every`
// seconds while at most `max` are about, at random free points.
struct SpawnerDef {
    std::string kind;
    int start = 0;
    int max = 0;
    float every = 0;
    std::vector<Vec3> points;
};

struct RoadDef {
    int to = 0;
    float time = 0;  // seconds at speed 0
    Vec3 at;
    std::string sprite;
};

struct DeedDef {
    int counter = 0;
    Vec3 at;
    std::string sprite;
    LocalText name;
    bool destroy = false;
};

struct PersonDef {
    int person = 0;
    Vec3 at;
    std::string sprite;
};

// A ware: an item for a list price; a mission ware raises `counter` instead of filling the bag.
struct WareDef {
    int item = 0;
    float price = 0;
    int counter = -1;    // -1: an ordinary ware
    bool stick = false;  // the walking stick: on sale only while its mission is current
};

struct ShopDef {
    Vec3 at;
    std::string sprite;
    LocalText name;
    std::vector<WareDef> wares;
};

struct LandDef {
    int id = 0;
    LocalText name;
    Vec3 origin;  // where the land's bottom-left tile lies in the world
    std::vector<std::pair<char, std::string>> legend;
    std::string solidTiles;         // the legend's characters whose tiles block walking
    std::vector<std::string> rows;  // the first row is the northern edge
    // Points inside the land, relative to its origin.
    Vec3 arrival;
    Vec3 fightPlayer;
    Vec3 fightCreature;
    std::vector<SpawnerDef> spawners;
    std::vector<RoadDef> roads;
    std::vector<DeedDef> deeds;
    std::vector<PersonDef> persons;
    std::vector<ShopDef> shops;

    float Width() const { return rows.empty() ? 0.0f : static_cast<float>(rows.front().size()); }
    float Height() const { return static_cast<float>(rows.size()); }
    Vec3 World(const Vec3& local) const { return {origin.x + local.x, origin.y + local.y, 0}; }
    // The tile under a point of the land (relative to its origin), as its legend character; a
    // point on the far edge belongs to the last tile.
    char TileAt(const Vec3& local) const;
    bool IsSolid(const Vec3& local) const;
};

struct TextsDef {
    std::vector<LocalText> inScript;                   // by text id
    std::vector<LocalText> missionProgress;            // by mission progress counter
    std::vector<LocalText> dailyMissions;              // by daily mission id
    std::map<std::string, LocalText, std::less<>> ui;  // the interface's captions, by key
};

struct BagEntryDef {
    int place = 0;  // a bag place, not a worn one
    int item = 0;
};

// Who a new game starts with.
struct NewPlayerDef {
    PlayerStats stats;  // the statistics and the skills' limits; health and energy full
    std::vector<BagEntryDef> bag;
};

// A person's words for one mission of the chain.
struct MissionOfferDef {
    int mission = 0;
    LocalText words;
    std::vector<int> items;  // the items the words ask for, which must come by then
};

// Who gives a chain: the name, the words for each of its missions, the thanks once it is claimed.
struct MissionPersonDef {
    int person = 0;
    LocalText name;
    LocalText thanks;
    std::vector<MissionOfferDef> offers;  // the whole chain, in order
};

// Creatures, or a used-up deed's spot, that a mission calls into being: a spawner that waits
// for the mission to be accepted, and the sign that shows the place from then on.
struct MissionPlaceDef {
    int mission = 0;
    int land = 0;
    SpawnerDef spawner;  // `kind` empty for a deed
    DeedDef deed;
    std::string tag;  // by which a deed's spots are counted
    Vec3 signAt;
    std::string signSprite;
};

struct Content {
    std::vector<ItemDef> items;
    std::vector<CreatureDef> creatures;
    std::vector<LandDef> lands;  // by land number
    TextsDef texts;
    NewPlayerDef newPlayer;
    std::array<Color, kRarities> rarityColors;     // by rarity, common first
    std::vector<float> dailyGoals;                 // by daily mission id
    std::vector<MissionPersonDef> missionPersons;  // by person number
    std::vector<MissionPlaceDef> missionPlaces;

    const ItemDef* FindItem(int id) const;
    const CreatureDef* FindCreature(std::string_view tag) const;
};

// What is wrong, and where: the file and the entry.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The content files as the loader reads them, wherever they come from: each file's text by its
// name within the content folder ("items.json", "sprites/valley.txt").
struct ContentFiles {
    std::filesystem::path dir;  // the folder, as errors name the files
    std::map<std::string, std::string, std::less<>> texts;
    std::string sheetsUnreadable;  // why the sprite folder could not be listed, when it could not
};

// The files of the folder that LoadContent reads: its JSON files and sprite sheets. A file that
// cannot be read is left out, and loading names it.
ContentFiles ReadContentFiles(const std::filesystem::path& contentDir);

Content LoadContent(const ContentFiles& files);
Content LoadContent(const std::filesystem::path& contentDir);

// LoadContent(files) where `loaded` is the content of the same files but for `changed`: that
// file is read again, missions.json too when it names what the file holds, the rest is taken from
// `loaded`, and every check runs over the whole. The same content or error, for less reading.
Content ReloadContent(const Content& loaded, const ContentFiles& files, std::string_view changed);

}  // namespace brivell
