#include "scene/Content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/NumberText.h"
#include "scene/ContentChecks.h"
#include "scene/JsonEntry.h"
#include "scene/MissionsContent.h"

namespace brivell {
namespace {

using nlohmann::json;

// No statistic or reward the content gives comes near the int range that the coins counter
// truncates to, nor where a float stops holding whole units.
constexpr float kLargestAmount = 1e6f;
constexpr float kPercent = 100;
// The remaining-time label shows hours within a day, so no journey lasts longer.
constexpr float kLongestJourney = 24 * 60 * 60;
// Lands lie this near the world's centre, where a float still tells canvas pixels (1/64 of a
// unit) apart.
constexpr float kWorldReach = 1e5f;

// The game indexes its arrays without checks, so a number that points past one is refused here.
int IndexBelow(const JsonEntry& e, const char* key, int length) {
    const int index = e.Int(key);
    if (index < 0 || index >= length) {
        e.Fail(std::string(key) + " is not 0 to " + std::to_string(length - 1));
    }
    return index;
}

int IndexBelow(const JsonEntry& e, const char* key, int length, int fallback) {
    return e.Has(key) ? IndexBelow(e, key, length) : fallback;
}

const json& TopList(const std::filesystem::path& file, const json& doc, const char* key) {
    if (key == nullptr) {
        if (!doc.is_array()) throw ContentError(file.string() + ": is not a list of entries");
        return doc;
    }
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array()) {
        throw ContentError(file.string() + ": has no list \"" + key + "\"");
    }
    return doc[key];
}

std::string EntryName(size_t index, const json& value, const char* idKey) {
    std::string name = "entry " + std::to_string(index);
    if (value.is_object() && value.contains(idKey))
        name += " (" + std::string(idKey) + " " + value[idKey].dump() + ")";
    return name;
}

template <class T, class Read>
std::vector<T> ReadList(const JsonEntry& e, const char* key, const char* what, Read read) {
    std::vector<T> list;
    const json& entries = e.Array(key);
    for (size_t i = 0; i < entries.size(); ++i) {
        const JsonEntry child = e.Child(entries[i], std::string(what) + " " + std::to_string(i));
        list.push_back(read(child));
        child.Finish();
    }
    return list;
}

// items.json: a list of item prototypes.
ItemDef ReadItem(const JsonEntry& e) {
    ItemDef def;
    itemParameters& p = def.parameters;
    p.Id = e.Int("id");                     // the item id, 0 to 99, unique
    def.icon = e.String("icon");            // the sprite of its icon
    const LocalText name = e.Text("name");  // {"pl", "en"}
    p.Name = {name.pl, name.en};
    const std::string kind = e.String("kind");  // "consumable" or "equipment"
    if (kind != "consumable" && kind != "equipment")
        e.Fail("kind is neither consumable nor equipment");
    p.isEquickable = kind == "equipment";
    p.eqPlace = IndexBelow(e, "eqPlace", kWornPlaces, 0);  // equipment place 0 head ... 6 amulet
    p.RareId = IndexBelow(e, "rarity", kRarities);         // 0 common ... 6 mythic
    p.isLimited = e.Bool("isLimited", false);              // its buttons are off during a fight
    p.isGivingProgress = e.Bool("isGivingProgress", false);
    // The mission counter it raises when gained, 0 to 62; needed with isGivingProgress.
    p.ProgressId = p.isGivingProgress || e.Has("ProgressId")
                       ? IndexBelow(e, "ProgressId", kMissionCounters)
                       : 0;
    // The statistics it gives (or takes), each 0 when absent; chances and speed are percents.
    const auto amount = [&e](const char* key) {
        return e.FloatIn(key, -kLargestAmount, kLargestAmount, 0);
    };
    const auto percent = [&e](const char* key) { return e.FloatIn(key, -kPercent, kPercent, 0); };
    p.add_total_HP = amount("add_total_HP");
    p.add_HP = amount("add_HP");
    p.add_energy = amount("add_energy");
    p.add_total_energy = amount("add_total_energy");
    p.add_ad = amount("add_ad");
    p.add_md = amount("add_md");
    p.add_armor = amount("add_armor");
    p.add_barier = amount("add_barier");
    p.add_speed = percent("add_speed");
    p.add_dodge = percent("add_dodge");
    p.add_charyzma = e.Int("add_charyzma", 0);
    p.add_escameChance = percent("add_escameChance");
    p.CritChanse = percent("CritChanse");
    p.xpBoostPercent = e.FloatIn("xpBoostPercent", 0, kLargestAmount, 0);
    // 0: a permanent boost.
    p.xpBoostTimeInSec = e.Has("xpBoostTimeInSec") ? e.Count("xpBoostTimeInSec") : 0;
    // The rune it gives, 0 for none.
    p.runeId = IndexBelow(e, "runeId", kRunes, 0);
    p.isCommented = e.Has("comment");  // {"pl", "en"}: shown in italics under the rows
    if (p.isCommented) {
        const LocalText comment = e.Text("comment");
        p.commentStr = {comment.pl, comment.en};
    }
    e.Finish();
    return def;
}

// creatures.json: a list of creature kinds.
CreatureDef ReadCreature(const JsonEntry& e) {
    CreatureDef def;
    enymieStats& s = def.stats;
    def.tag = e.String("tag");  // the creature tag of the kind
    s.enyId = e.Int("enyId");   // the kind id copied into fights; 50 is the boss
    def.land = e.Int("land");   // the land it lives in, also its fight place
    s.FightPlaceId = def.land;
    def.name = e.Text("name");        // {"pl", "en"}
    def.sprite = e.String("sprite");  // what it looks like in the world and in fights
    // Ranges [min, max] of the rolled statistics and rewards; dodge and crit are percents.
    const auto amounts = [&e](const char* key) { return e.Range(key, 0, kLargestAmount); };
    std::tie(s.HpMin, s.HpMax) = amounts("hp");
    std::tie(s.AdMin, s.AdMax) = amounts("ad");
    std::tie(s.MdMin, s.MdMax) = amounts("md");
    std::tie(s.ArmorMin, s.ArmorMax) = amounts("armor");
    std::tie(s.MagicBarierMin, s.MagicBarierMax) = amounts("barrier");
    std::tie(s.DodgeChanceMin, s.DodgeChanceMax) = e.Range("dodge", 0, kPercent);
    std::tie(s.minCritChance, s.maxCritChance) = e.Range("crit", 0, kPercent);
    std::tie(s.xpRewardMin, s.xpRewardMax) = amounts("xp");
    std::tie(s.coinRewardMin, s.coinRewardMax) = amounts("coins");
    // [{"item": id, "rate": percent}], rolled in this order.
    def.drops = ReadList<DropDef>(e, "drops", "drop", [](const JsonEntry& d) {
        const DropDef drop{d.Int("item"), d.Float("rate")};
        if (drop.rate < 0 || drop.rate > 100) d.Fail("rate is not 0 to 100");
        return drop;
    });
    s.isGivingProgress = e.Has("progressId");
    // The kill counter, 0 to 62.
    s.progressId = s.isGivingProgress ? IndexBelow(e, "progressId", kMissionCounters) : 0;
    // The daily counter of victories, 0 to 26.
    s.dailyProgressId = IndexBelow(e, "dailyProgressId", kDailyMissions);
    e.Finish();
    return def;
}

// Each character names its tile's sprite, "w": "tile_water", or the sprite and whether the tile
// blocks walking, "w": {"sprite": "tile_water", "solid": true}.
void ReadLegend(const JsonEntry& e, LandDef& land) {
    for (const auto& [key, tile] : e.Object("legend").items()) {
        if (key.size() != 1) e.Fail("legend entries map one character to a sprite");
        if (tile.is_string()) {
            land.legend.emplace_back(key[0], tile.get<std::string>());
            continue;
        }
        if (!tile.is_object()) e.Fail("legend '" + key + "' is neither a sprite nor a tile");
        const JsonEntry entry = e.Child(tile, "legend '" + key + "'");
        land.legend.emplace_back(key[0], entry.String("sprite"));
        if (entry.Bool("solid", false)) land.solidTiles += key[0];
        entry.Finish();
    }
}

// lands.json: {"lands": [...]}, one entry per land number in order.
LandDef ReadLand(const JsonEntry& e) {
    LandDef land;
    land.id = e.Int("id");
    land.name = e.Text("name");
    land.origin = e.Point("origin");  // the world position of the bottom-left tile
    if (std::abs(land.origin.x) > kWorldReach || std::abs(land.origin.y) > kWorldReach)
        e.Fail("origin lies beyond " + NumberText(kWorldReach) + " units");
    ReadLegend(e, land);                       // tile character -> sprite, solid or not
    for (const json& row : e.Array("rows")) {  // tile rows, north first, all of one width
        if (!row.is_string()) e.Fail("rows are not texts");
        land.rows.push_back(row.get<std::string>());
        if (land.rows.back().size() != land.rows.front().size()) e.Fail("rows differ in width");
    }
    if (land.rows.empty()) e.Fail("has no rows");
    if (land.rows.front().empty()) e.Fail("rows are empty");
    for (const std::string& row : land.rows) {
        for (char c : row) {
            const bool known = std::any_of(land.legend.begin(), land.legend.end(),
                                           [c](const auto& entry) { return entry.first == c; });
            if (!known) e.Fail(std::string("tile '") + c + "' is not in the legend");
        }
    }
    // Points are [x, y] inside the land, from its bottom-left corner.
    land.arrival = e.Point("arrival");  // where journeys and the teleport rune arrive
    const JsonEntry fight = e.Child(e.Object("fightPlace"), "fightPlace");
    land.fightPlayer = fight.Point("player");
    land.fightCreature = fight.Point("creature");
    fight.Finish();
    // [{"kind": tag, "start", "max", "every": seconds, "points": [[x, y]...]}]: more points than
    // creatures, so that a spawner always finds a free one.
    land.spawners = ReadList<SpawnerDef>(e, "spawners", "spawner", [](const JsonEntry& c) {
        SpawnerDef spawner{c.String("kind"), c.Count("start"), c.Count("max"), c.Float("every"),
                           c.Points("points")};
        if (static_cast<int>(spawner.points.size()) <= std::max(spawner.start, spawner.max + 1)) {
            c.Fail("needs more points than the creatures it keeps about");
        }
        if (spawner.every <= 0) c.Fail("every is not above 0");
        return spawner;
    });
    land.roads = ReadList<RoadDef>(e, "roads", "road", [](const JsonEntry& r) {
        return RoadDef{r.Int("to"), r.FloatIn("time", 0, kLongestJourney), r.Point("at"),
                       r.String("sign")};
    });
    land.deeds = ReadList<DeedDef>(e, "deeds", "deed", [](const JsonEntry& d) {
        return DeedDef{IndexBelow(d, "counter", kMissionCounters), d.Point("at"),
                       d.String("sprite"), d.Text("name"), d.Bool("destroy", false)};
    });
    land.persons = ReadList<PersonDef>(e, "persons", "person", [](const JsonEntry& p) {
        return PersonDef{IndexBelow(p, "person", kPersons), p.Point("at"), p.String("sprite")};
    });
    // [{"at", "sprite", "name", "wares": [{"item", "price", "counter", "stick"}]}]: a ware with a
    // counter is a mission ware, whose purchase raises that counter (0 to 62) instead of giving
    // the item; the one ware with "stick" can be chosen only while the stick's mission is current.
    land.shops = ReadList<ShopDef>(e, "shops", "shop", [](const JsonEntry& s) {
        ShopDef shop{s.Point("at"), s.String("sprite"), s.Text("name"), {}};
        shop.wares = ReadList<WareDef>(s, "wares", "ware", [](const JsonEntry& w) {
            const WareDef ware{w.Int("item"), w.Float("price"),
                               IndexBelow(w, "counter", kMissionCounters, -1),
                               w.Bool("stick", false)};
            if (ware.price < 0) w.Fail("price is below 0");
            return ware;
        });
        if (shop.wares.empty()) s.Fail("has no wares");
        return shop;
    });
    e.Finish();
    return land;
}

// texts.json: {"inScript", "missionProgress", "dailyMissions"}: lists of {"id", "pl", "en"} with
// ids 0, 1, 2... in order.
std::vector<LocalText> ReadTextTable(const std::filesystem::path& file, const json& doc,
                                     const char* key) {
    std::vector<LocalText> table;
    const json& entries = TopList(file, doc, key);
    for (size_t i = 0; i < entries.size(); ++i) {
        const JsonEntry e(file.string(), std::string(key) + " " + EntryName(i, entries[i], "id"),
                          entries[i]);
        if (e.Int("id") != static_cast<int>(i)) e.Fail("ids must run 0, 1, 2... in order");
        table.push_back({e.String("pl"), e.String("en")});
        e.Finish();
    }
    return table;
}

// texts.json "ui": a list of {"key", "pl", "en"}, the captions of the interface.
std::map<std::string, LocalText, std::less<>> ReadCaptions(const std::filesystem::path& file,
                                                           const json& doc) {
    std::map<std::string, LocalText, std::less<>> captions;
    const json& entries = TopList(file, doc, "ui");
    for (size_t i = 0; i < entries.size(); ++i) {
        const JsonEntry e(file.string(), "ui " + EntryName(i, entries[i], "key"), entries[i]);
        const auto [it, fresh] =
            captions.emplace(e.String("key"), LocalText{e.String("pl"), e.String("en")});
        if (!fresh) e.Fail("duplicate key \"" + it->first + "\"");
        e.Finish();
    }
    return captions;
}

// player.json "statistics": what a new player starts with, by the names of the player's
// statistics. Health and energy start full.
void ReadStartingStatistics(const JsonEntry& e, PlayerStats& s) {
    // Above 0: the bars and the level's progress divide by them.
    s.maxHP = e.FloatIn("maxHP", 0, kLargestAmount);
    s.maxEnergy = e.FloatIn("maxEnergy", 0, kLargestAmount);
    s.maxXP = e.FloatIn("maxXP", 0, kLargestAmount);
    if (s.maxHP <= 0 || s.maxEnergy <= 0 || s.maxXP <= 0)
        e.Fail("maxHP, maxEnergy and maxXP are not all above 0");
    s.HP = s.maxHP;
    s.Energy = s.maxEnergy;
    s.Level = e.Int("Level");
    if (s.Level < 1) e.Fail("Level is below 1");
    // Each 0 when absent; speed and the chances are percents.
    const auto amount = [&e](const char* key) { return e.FloatIn(key, 0, kLargestAmount, 0); };
    const auto percent = [&e](const char* key) { return e.FloatIn(key, 0, kPercent, 0); };
    s.AD = amount("AD");
    s.MD = amount("MD");
    s.Armor = amount("Armor");
    s.MagicBarier = amount("MagicBarier");  // kept in the save only
    s.bariera = amount("bariera");          // the barrier against magic, in fights and the profile
    s.Speed = percent("Speed");
    s.Dodge = percent("Dodge");
    s.charyzma = e.Int("charyzma", 0);
    s.escape = percent("escape");
    s.critChance = percent("critChance");
    s.coins = amount("coins");
    e.Finish();
}

// player.json: {"statistics": {...}, "skills": [...], "bag": [...]}.
NewPlayerDef ReadNewPlayer(const std::filesystem::path& file, const json& doc) {
    const JsonEntry e(file.string(), "the new player", doc);
    NewPlayerDef def;
    PlayerStats& s = def.stats;
    ReadStartingStatistics(e.Child(e.Object("statistics"), "statistics"), s);
    // One per skill, in skill order: {"maxLevel": its last level, at least 1, "points": the
    // skill points each level costs}.
    const auto skills = ReadList<std::pair<int, int>>(e, "skills", "skill", [](const JsonEntry& k) {
        const std::pair skill(k.Int("maxLevel"), k.Int("points"));
        if (skill.first < 1) k.Fail("maxLevel is below 1");
        if (skill.second < 0) k.Fail("points is below 0");
        return skill;
    });
    if (skills.size() != kSkills) {
        e.Fail("skills holds " + std::to_string(skills.size()) + " entries, the game has " +
               std::to_string(kSkills) + " skills");
    }
    s.CurrentLevel.assign(kSkills, 0);
    for (const auto& [maxLevel, points] : skills) {
        s.MaxLevel.push_back(maxLevel);
        s.maxLevel.push_back(maxLevel);
        s.RequirePoints.push_back(points);
    }
    // [{"place": 0 to 46, "item": id}]: one item in each place named; at a worn place, 0 to 6,
    // the item is worn from the start (equipment of that place).
    def.bag = ReadList<BagEntryDef>(e, "bag", "bag entry", [](const JsonEntry& b) {
        return BagEntryDef{IndexBelow(b, "place", kInventoryPlaces), b.Int("item")};
    });
    e.Finish();
    return def;
}

// rarities.json: [{"rarity", "color": [r, g, b, a]}] by rarity 0, 1, 2... in order: the colour
// of the star on an item's place. Empty places carry the common colour too.
std::array<Color, kRarities> ReadRarityColors(const std::filesystem::path& file, const json& doc) {
    const json& entries = TopList(file, doc, nullptr);
    if (entries.size() != kRarities) {
        throw ContentError(file.string() + ": holds " + std::to_string(entries.size()) +
                           " rarities, the game has " + std::to_string(kRarities));
    }
    std::array<Color, kRarities> colors;
    for (size_t i = 0; i < entries.size(); ++i) {
        const JsonEntry e(file.string(), EntryName(i, entries[i], "rarity"), entries[i]);
        if (e.Int("rarity") != static_cast<int>(i)) e.Fail("rarities must run 0, 1, 2... in order");
        colors[i] = e.Rgba("color");
        e.Finish();
    }
    return colors;
}

// daily.json: [{"id", "goal"}] by daily mission id 0, 1, 2... in order, one for each: how much of
// its counter a daily mission asks for (experience, coins, then victories over one kind).
std::vector<float> ReadDailyGoals(const std::filesystem::path& file, const json& doc) {
    const json& entries = TopList(file, doc, nullptr);
    if (entries.size() != kDailyMissions) {
        throw ContentError(file.string() + ": holds " + std::to_string(entries.size()) +
                           " goals, the game has " + std::to_string(kDailyMissions) +
                           " daily missions");
    }
    std::vector<float> goals;
    for (size_t i = 0; i < entries.size(); ++i) {
        const JsonEntry e(file.string(), EntryName(i, entries[i], "id"), entries[i]);
        if (e.Int("id") != static_cast<int>(i)) e.Fail("ids must run 0, 1, 2... in order");
        goals.push_back(e.Float("goal"));
        // A goal of nothing would be met the moment the mission is drawn.
        if (goals.back() <= 0) e.Fail("goal is not above 0");
        e.Finish();
    }
    return goals;
}

template <class T, class Read>
std::vector<T> ReadEntries(const std::filesystem::path& file, const json& doc, const char* listKey,
                           const char* idKey, Read read) {
    const json& entries = TopList(file, doc, listKey);
    std::vector<T> list;
    for (size_t i = 0; i < entries.size(); ++i) {
        list.push_back(read(JsonEntry(file.string(), EntryName(i, entries[i], idKey), entries[i])));
    }
    return list;
}

template <class T, class Key>
void RequireUnique(const std::filesystem::path& file, const std::vector<T>& list, Key key,
                   const char* what) {
    std::map<decltype(key(list.front())), size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto [it, fresh] = seen.emplace(key(list[i]), i);
        if (!fresh) {
            std::ostringstream message;
            message << file.string() << ": entry " << i << ": duplicate " << what << " "
                    << key(list[i]) << " (first in entry " << it->second << ")";
            throw ContentError(message.str());
        }
    }
}

// Each JSON file fills its own part of Content from its document.
void ReadItems(const std::filesystem::path& file, const json& doc, Content& content) {
    content.items = ReadEntries<ItemDef>(file, doc, nullptr, "id", ReadItem);
    RequireUnique(
        file, content.items, [](const ItemDef& i) { return i.parameters.Id; }, "id");
}

void ReadCreatures(const std::filesystem::path& file, const json& doc, Content& content) {
    content.creatures = ReadEntries<CreatureDef>(file, doc, nullptr, "tag", ReadCreature);
    RequireUnique(
        file, content.creatures, [](const CreatureDef& c) { return c.tag; }, "tag");
}

void ReadLands(const std::filesystem::path& file, const json& doc, Content& content) {
    content.lands = ReadEntries<LandDef>(file, doc, "lands", "id", ReadLand);
    if (content.lands.empty() || content.lands.size() > kLandCount) {
        throw ContentError(file.string() + ": holds " + std::to_string(content.lands.size()) +
                           " lands, the world has 1 to " + std::to_string(kLandCount));
    }
    for (size_t i = 0; i < content.lands.size(); ++i) {
        if (content.lands[i].id != static_cast<int>(i)) {
            throw ContentError(file.string() + ": entry " + std::to_string(i) +
                               ": lands must be listed by id 0, 1, 2...");
        }
    }
}

void ReadTexts(const std::filesystem::path& file, const json& doc, Content& content) {
    content.texts.inScript = ReadTextTable(file, doc, "inScript");
    content.texts.missionProgress = ReadTextTable(file, doc, "missionProgress");
    content.texts.dailyMissions = ReadTextTable(file, doc, "dailyMissions");
    content.texts.ui = ReadCaptions(file, doc);
}

void ReadPlayer(const std::filesystem::path& file, const json& doc, Content& content) {
    content.newPlayer = ReadNewPlayer(file, doc);
}

void ReadRarities(const std::filesystem::path& file, const json& doc, Content& content) {
    content.rarityColors = ReadRarityColors(file, doc);
}

void ReadDaily(const std::filesystem::path& file, const json& doc, Content& content) {
    content.dailyGoals = ReadDailyGoals(file, doc);
}

constexpr std::string_view kMissionsFile = "missions.json";

// In reading order: missions.json comes last, as its offers and places name items, creatures and
// lands.
using ReadPart = void (*)(const std::filesystem::path&, const json&, Content&);
constexpr std::pair<std::string_view, ReadPart> kParts[] = {
    {"items.json", ReadItems}, {"creatures.json", ReadCreatures}, {"lands.json", ReadLands},
    {"texts.json", ReadTexts}, {"player.json", ReadPlayer},       {"rarities.json", ReadRarities},
    {"daily.json", ReadDaily}, {kMissionsFile, ReadMissions},
};

void ReadPartOf(const ContentFiles& files, std::string_view name, ReadPart read, Content& content) {
    read(files.dir / name, ParseContentFile(files, name), content);
}

bool NamedByMissions(std::string_view file) {
    return file == "items.json" || file == "creatures.json" || file == "lands.json";
}

// The rules between the files, once every part is read.
void CheckWhole(const ContentFiles& files, const Content& content) {
    CheckReferences(files.dir, content);
    CheckWorld(files, content);
}

}  // namespace

char LandDef::TileAt(const Vec3& local) const {
    const auto last = [](float size) { return static_cast<int>(size) - 1; };
    const int column = std::clamp(static_cast<int>(std::floor(local.x)), 0, last(Width()));
    const int fromSouth = std::clamp(static_cast<int>(std::floor(local.y)), 0, last(Height()));
    return rows[rows.size() - 1 - fromSouth][column];
}

bool LandDef::IsSolid(const Vec3& local) const {
    return solidTiles.find(TileAt(local)) != std::string::npos;
}

const ItemDef* Content::FindItem(int id) const {
    for (const ItemDef& item : items) {
        if (item.parameters.Id == id) return &item;
    }
    return nullptr;
}

const CreatureDef* Content::FindCreature(std::string_view tag) const {
    for (const CreatureDef& creature : creatures) {
        if (creature.tag == tag) return &creature;
    }
    return nullptr;
}

ContentFiles ReadContentFiles(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) throw ContentError(dir.string() + ": is not a folder");
    ContentFiles files{dir, {}, {}};
    const auto read = [&files](const std::filesystem::path& file, std::string name) {
        std::ifstream in(file, std::ios::binary);
        if (in) files.texts.emplace(std::move(name), std::string(std::istreambuf_iterator(in), {}));
    };
    for (const auto& [name, part] : kParts)
        read(dir / name, std::string(name));
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir / "sprites", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".txt")
            read(it->path(), "sprites/" + it->path().filename().string());
    }
    if (error) files.sheetsUnreadable = error.message();
    return files;
}

Content LoadContent(const ContentFiles& files) {
    Content content;
    for (const auto& [name, read] : kParts)
        ReadPartOf(files, name, read, content);
    CheckWhole(files, content);
    return content;
}

Content LoadContent(const std::filesystem::path& dir) {
    return LoadContent(ReadContentFiles(dir));
}

Content ReloadContent(const Content& loaded, const ContentFiles& files, std::string_view changed) {
    const auto part = std::find_if(std::begin(kParts), std::end(kParts),
                                   [changed](const auto& p) { return p.first == changed; });
    if (part == std::end(kParts)) {
        // A sprite sheet: no part is read from it, only the checks find its names.
        CheckWhole(files, loaded);
        return loaded;
    }
    // Parsed before anything is copied: most faults of a file show there.
    const json doc = ParseContentFile(files, changed);
    Content content = loaded;
    part->second(files.dir / changed, doc, content);
    if (NamedByMissions(changed)) ReadPartOf(files, kMissionsFile, ReadMissions, content);
    CheckWhole(files, content);
    return content;
}

}  // namespace brivell
