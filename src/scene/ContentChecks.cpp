/*
 * Holds loaded content against the rules that span several entries or files, and throws a
 * ContentError naming file, entry and fault at the first rule broken. CheckReferences follows the
 * numbers and tags by which entries point at each other and at fixed tables; CheckWorld deals with
 * geometry and sprite names. For the geometry, each land's points are gathered into a LandSpots,
 * whose groups then pass through the Require functions from the plain bounds test to walking and
 * spacing. That order matters, because later steps turn points into tile indices and rely on the
 * bounds test. The content is only read, so a call either returns with nothing changed or throws.
 */
#include "scene/ContentChecks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "shell/MapSizeSystem.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;

// Zones stand so far apart that the player never stands in two at once; arrivals and fight
// places stand clear of every zone, so that arriving, or coming back from a fight, starts none.
constexpr float kZoneSpacing = 3.2f;
// Measured from a zone to an arrival or fight place. Those places are not measured against each
// other, so they may stand close together.
constexpr float kSpotClearance = 1.6f;

// A point of a land as the content writes it: in which file and entry, and what it is.
struct Spot {
    // The full path, as errors print it; Named shortens it to the file name when it tells of a
    // second spot.
    fs::path file;
    std::string entry;
    std::string what;
    Vec3 at;
};

// The points of one land, relative to its origin and grouped by the rules they must meet. Zones
// meet all of them, clear spots need not be reachable on foot, and signs need only lie inside the
// land.
struct LandSpots {
    std::vector<Spot> zones;
    std::vector<Spot> clear;  // the arrival and the fight places
    std::vector<Spot> signs;
};

using SpriteNames = std::set<std::string, std::less<>>;

// Being noreturn, it lets callers go on to use what they have just tested, as RequireNewPlayerBag
// does with its item pointer.
[[noreturn]] void Fail(const fs::path& file, const std::string& entry, const std::string& what) {
    throw ContentError(file.string() + ": " + entry + ": " + what);
}

// `other` as told from where `spot` is written.
std::string Named(const Spot& other, const Spot& spot) {
    // Leaves out what both spots share. Told from a mission place, a land's road reads "lands.json
    // entry 0, road 1"; told from another zone of the same entry, it is just "road 1".
    if (other.file != spot.file)
        return other.file.filename().string() + " " + other.entry + ", " + other.what;
    if (other.entry != spot.entry) return other.entry + ", " + other.what;
    return other.what;
}

std::string PointText(const Vec3& p) {
    return "[" + NumberText(p.x) + ", " + NumberText(p.y) + "]";
}

// Lists the land's own zones first and those of the mission places after them. RequireSpacing
// blames the later spot of a pair, so a mission point too near a road is reported against
// missions.json.
LandSpots SpotsOf(const fs::path& dir, const Content& content, const LandDef& land) {
    const fs::path lands = dir / "lands.json";
    const std::string entry = "entry " + std::to_string(land.id);
    LandSpots s;
    // The number is the position in its list, counted from 0, so that an error leads back to the
    // element in the file.
    const auto zone = [&](const std::string& what, size_t i, const Vec3& at) {
        s.zones.push_back({lands, entry, what + " " + std::to_string(i), at});
    };
    for (size_t i = 0; i < land.spawners.size(); ++i) {
        for (size_t j = 0; j < land.spawners[i].points.size(); ++j)
            zone("spawner " + std::to_string(i) + " point", j, land.spawners[i].points[j]);
    }
    for (size_t i = 0; i < land.roads.size(); ++i)
        zone("road", i, land.roads[i].at);
    for (size_t i = 0; i < land.deeds.size(); ++i)
        zone("deed", i, land.deeds[i].at);
    for (size_t i = 0; i < land.persons.size(); ++i)
        zone("person", i, land.persons[i].at);
    for (size_t i = 0; i < land.shops.size(); ++i)
        zone("shop", i, land.shops[i].at);
    s.clear = {{lands, entry, "arrival", land.arrival},
               {lands, entry, "fightPlace player", land.fightPlayer},
               {lands, entry, "fightPlace creature", land.fightCreature}};
    const fs::path missions = dir / "missions.json";
    for (size_t i = 0; i < content.missionPlaces.size(); ++i) {
        const MissionPlaceDef& place = content.missionPlaces[i];
        // Places of other lands are skipped, but `i` still counts them, so "place 3" is the fourth
        // of the whole list and not the fourth of this land.
        if (place.land != land.id) continue;
        const std::string at = "place " + std::to_string(i);
        // The points are taken whether `kind` is set or empty, so a deed's spots obey the same
        // zone rules as a creature's.
        for (size_t j = 0; j < place.spawner.points.size(); ++j)
            s.zones.push_back(
                {missions, at, "point " + std::to_string(j), place.spawner.points[j]});
        s.signs.push_back({missions, at, "sign", place.signAt});
    }
    return s;
}

// The edges count as inside: in a land 20 wide, x = 0 and x = 20 both pass. A NaN coordinate
// fails, since its comparisons are false. RequireReachable depends on this having run, because it
// makes array indices of the coordinates.
void RequireInside(const LandDef& land, const std::vector<Spot>& spots) {
    for (const Spot& spot : spots) {
        const bool inside = spot.at.x >= 0 && spot.at.x <= land.Width() && spot.at.y >= 0 &&
                            spot.at.y <= land.Height();
        if (!inside) {
            Fail(spot.file, spot.entry,
                 spot.what + " " + PointText(spot.at) + " lies outside land " +
                     std::to_string(land.id) + " of lands.json, " + NumberText(land.Width()) +
                     " x " + NumberText(land.Height()));
        }
    }
}

// A zone on water or a house could never be walked into, and an arrival there would hold the
// player fast.
void RequireOpenGround(const LandDef& land, const std::vector<Spot>& spots) {
    for (const Spot& spot : spots) {
        if (!land.IsSolid(spot.at)) continue;
        Fail(spot.file, spot.entry,
             spot.what + " " + PointText(spot.at) + " stands on a solid tile '" +
                 land.TileAt(spot.at) + "' of land " + std::to_string(land.id) + " of lands.json");
    }
}

// The open tiles the player can walk to from the arrival, a step at a time along the rows and
// columns; by tile, row by row from the south.
std::vector<bool> ReachableTiles(const LandDef& land) {
    // A flood fill with its own stack instead of recursion, so a large land cannot exhaust the
    // call stack. Tiles that touch only at a corner are not joined, which makes a diagonal line of
    // solid tiles a closed wall.
    const int columns = static_cast<int>(land.Width());
    const int rows = static_cast<int>(land.Height());
    std::vector<bool> reached(static_cast<size_t>(columns) * rows, false);
    std::vector<std::pair<int, int>> open;
    const auto visit = [&](int column, int row) {
        // Must come before the lookup below, as neighbours of border tiles lie outside the grid
        // and would index a wrong tile or none.
        if (column < 0 || row < 0 || column >= columns || row >= rows) return;
        // Row by row: with 10 columns, column 3 of row 2 is tile 23. RequireReachable computes the
        // same index.
        const size_t at = static_cast<size_t>(row) * columns + column;
        // Asks about the middle of the tile, where no rounding or shared edge can pick a neighbour
        // instead.
        if (reached[at] || land.IsSolid({column + 0.5f, row + 0.5f, 0})) return;
        // Marked when it is pushed, not when it is popped, so a tile enters the stack at most once
        // and the loop must end.
        reached[at] = true;
        open.emplace_back(column, row);
    };
    // The cast drops the fraction: an arrival at (4.7, 2.3) starts from column 4, row 2.
    visit(static_cast<int>(land.arrival.x), static_cast<int>(land.arrival.y));
    while (!open.empty()) {
        const auto [column, row] = open.back();
        open.pop_back();
        visit(column + 1, row);
        visit(column - 1, row);
        visit(column, row + 1);
        visit(column, row - 1);
    }
    return reached;
}

// Catches zones on open ground that are walled off from the arrival. The spots must have passed
// RequireInside, or the index could fall outside the grid.
void RequireReachable(const LandDef& land, const std::vector<Spot>& zones) {
    const std::vector<bool> reached = ReachableTiles(land);
    const int columns = static_cast<int>(land.Width());
    for (const Spot& spot : zones) {
        // A point on the far edge belongs to the last tile: x = 20 in a land of 20 columns becomes
        // column 19. Without the clamp the index would run into the next row, or past the end from
        // the last one.
        const int column = std::min(static_cast<int>(spot.at.x), columns - 1);
        const int row = std::min(static_cast<int>(spot.at.y), static_cast<int>(land.Height()) - 1);
        if (reached[static_cast<size_t>(row) * columns + column]) continue;
        Fail(spot.file, spot.entry,
             spot.what + " " + PointText(spot.at) + " cannot be walked to from land " +
                 std::to_string(land.id) + "'s arrival: solid tiles close it in");
    }
}

// `least` itself is still too near. With a least distance of 3.2, spots 3 across and 1 up from
// each other are about 3.16 apart and fail; at 3 and 1.5 they are about 3.35 apart and pass.
// Height (z) plays no part.
void RequireApart(const Spot& spot, const Spot& other, float least, const std::string& rule) {
    const float distance = std::hypot(spot.at.x - other.at.x, spot.at.y - other.at.y);
    if (distance <= least) {
        Fail(spot.file, spot.entry,
             spot.what + " stands " + NumberText(distance) + " from " + Named(other, spot) + "; " +
                 rule);
    }
}

// Compares spots of one land only, as their coordinates are relative to that land's origin.
void RequireSpacing(const LandSpots& s) {
    const std::string zones = "zones stand more than " + NumberText(kZoneSpacing) + " apart";
    const std::string clear = "arrivals and fight places stand more than " +
                              NumberText(kSpotClearance) + " from every zone";
    for (size_t i = 0; i < s.zones.size(); ++i) {
        // Stopping before `i` takes each pair once and never sets a zone against itself.
        for (size_t j = 0; j < i; ++j)
            RequireApart(s.zones[i], s.zones[j], kZoneSpacing, zones);
        for (const Spot& spot : s.clear)
            RequireApart(s.zones[i], spot, kSpotClearance, clear);
    }
}

// The comparisons are strict, so lands may share an edge: one from x = 0 with width 20 and a
// neighbour starting at x = 20 do not overlap. Lands overlap only if their ranges cross on both
// axes.
bool Overlap(const LandDef& a, const LandDef& b) {
    return a.origin.x < b.origin.x + b.Width() && b.origin.x < a.origin.x + a.Width() &&
           a.origin.y < b.origin.y + b.Height() && b.origin.y < a.origin.y + a.Height();
}

void RequireLandsApart(const fs::path& file, const std::vector<LandDef>& lands) {
    for (size_t i = 0; i < lands.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (Overlap(lands[i], lands[j]))
                Fail(file, "entry " + std::to_string(i), "overlaps land " + std::to_string(j));
        }
    }
}

// The carriage return counts as blank so that in files with CRLF line ends it does not stick to
// the last word. The newline is absent because ReadSpriteNames has already cut the text into
// lines.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line's words from `from` on: the next one, and where the rest begins.
std::string_view NextWord(std::string_view line, size_t& from) {
    // With no word left, `from` ends at the line's length and the result is empty; calling again
    // gives the same. The result is a view into the line's text, so that text must outlive it.
    while (from < line.size() && IsBlank(line[from]))
        ++from;
    const size_t start = from;
    while (from < line.size() && !IsBlank(line[from]))
        ++from;
    return line.substr(start, from - start);
}

// The names the sheets give after "sprite"; content/sprites/README.md has the format.
SpriteNames ReadSpriteNames(const ContentFiles& files) {
    // Has to stop here: with no names gathered, the first item's icon would be blamed for a folder
    // that could not be listed.
    if (!files.sheetsUnreadable.empty()) {
        throw ContentError((files.dir / "sprites").string() +
                           ": cannot be read: " + files.sheetsUnreadable);
    }
    SpriteNames names;
    for (const auto& [name, text] : files.texts) {
        if (!name.starts_with("sprites/")) continue;
        for (size_t start = 0; start < text.size();) {
            // The last line may lack a newline; find then gives npos, which min turns into the end
            // of the text.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = std::string_view(text).substr(start, end - start);
            size_t at = 0;
            // The whole first word must match, so a line starting with "sprites" gives no name.
            // Words after the name are ignored, and a name given twice is kept once.
            if (NextWord(line, at) == "sprite") {
                const std::string_view sprite = NextWord(line, at);
                if (!sprite.empty()) names.emplace(sprite);
            }
            // Steps over the newline. After the last line this lies beyond the text's size, which
            // ends the loop; a blank line just moves on by one.
            start = end + 1;
        }
    }
    return names;
}

// Reads the sheets once, on construction, and answers from the set afterwards. It copies the names
// and the folder, so it does not need the ContentFiles any more. Construction throws when the
// sprite folder could not be listed.
class SpriteCheck {
public:
    explicit SpriteCheck(const ContentFiles& files)
        : folder_(files.dir / "sprites"), names_(ReadSpriteNames(files)) {}

    // The match is exact, including case. An empty sprite name fails as well, because
    // ReadSpriteNames never keeps an empty one.
    void Require(const fs::path& file, const std::string& entry, const std::string& field,
                 const std::string& sprite) const {
        if (!names_.contains(sprite))
            Fail(file, entry, field + " \"" + sprite + "\" is in no sheet of " + folder_.string());
    }

private:
    fs::path folder_;
    SpriteNames names_;
};

void RequireLandSprites(const SpriteCheck& sprites, const fs::path& file, const LandDef& land) {
    const std::string entry = "entry " + std::to_string(land.id);
    for (const auto& [tile, sprite] : land.legend)
        sprites.Require(file, entry + ", legend '" + tile + "'", "sprite", sprite);
    // Walks lists of different types alike: `sprite` picks the name out of an element, while
    // `what` and `field` are words for the error. A road's sprite is reported as its "sign".
    const auto each = [&](const auto& list, const char* what, const char* field, auto sprite) {
        for (size_t i = 0; i < list.size(); ++i)
            sprites.Require(file, entry + ", " + what + " " + std::to_string(i), field,
                            sprite(list[i]));
    };
    each(land.roads, "road", "sign", [](const RoadDef& r) { return r.sprite; });
    each(land.deeds, "deed", "sprite", [](const DeedDef& d) { return d.sprite; });
    each(land.persons, "person", "sprite", [](const PersonDef& p) { return p.sprite; });
    each(land.shops, "shop", "sprite", [](const ShopDef& s) { return s.sprite; });
}

void RequireSprites(const ContentFiles& files, const Content& content) {
    const fs::path& dir = files.dir;
    const SpriteCheck sprites(files);
    for (size_t i = 0; i < content.items.size(); ++i) {
        const ItemDef& item = content.items[i];
        sprites.Require(
            dir / "items.json",
            "entry " + std::to_string(i) + " (id " + std::to_string(item.parameters.Id) + ")",
            "icon", item.icon);
    }
    for (size_t i = 0; i < content.creatures.size(); ++i) {
        const CreatureDef& c = content.creatures[i];
        sprites.Require(dir / "creatures.json",
                        "entry " + std::to_string(i) + " (tag \"" + c.tag + "\")", "sprite",
                        c.sprite);
    }
    for (const LandDef& land : content.lands)
        RequireLandSprites(sprites, dir / "lands.json", land);
    for (size_t i = 0; i < content.missionPlaces.size(); ++i) {
        const MissionPlaceDef& place = content.missionPlaces[i];
        const std::string entry = "place " + std::to_string(i);
        sprites.Require(dir / "missions.json", entry + ", sign", "sprite", place.signSprite);
        // An empty kind marks a deed, which brings a sprite of its own. For creatures `deed` is
        // not looked at; their sprites were checked with the creatures above.
        if (place.spawner.kind.empty())
            sprites.Require(dir / "missions.json", entry + ", deed", "sprite", place.deed.sprite);
    }
}

// Every item id indexes the known-items table.
void RequireItemIds(const fs::path& dir, const Content& content) {
    for (size_t i = 0; i < content.items.size(); ++i) {
        const int id = content.items[i].parameters.Id;
        if (id < 0 || id >= kKnownItemsLength) {
            Fail(dir / "items.json", "entry " + std::to_string(i),
                 "id " + std::to_string(id) + " is not 0 to " +
                     std::to_string(kKnownItemsLength - 1));
        }
    }
}

void RequireCreatureReferences(const fs::path& dir, const Content& content) {
    for (size_t i = 0; i < content.creatures.size(); ++i) {
        const CreatureDef& c = content.creatures[i];
        const std::string entry = "entry " + std::to_string(i) + " (tag \"" + c.tag + "\")";
        for (const DropDef& drop : c.drops) {
            if (content.FindItem(drop.item) == nullptr) {
                Fail(dir / "creatures.json", entry,
                     "drops item " + std::to_string(drop.item) + ", which items.json lacks");
            }
        }
        // A creature's land is a position in `lands`, so with 4 lands the numbers 0 to 3 pass.
        if (c.land < 0 || c.land >= static_cast<int>(content.lands.size())) {
            Fail(dir / "creatures.json", entry,
                 "land " + std::to_string(c.land) + " is not in lands.json");
        }
    }
}

void RequireShopReferences(const fs::path& dir, const Content& content) {
    // Counted over all shops of all lands, not for each shop, so two sticks in different lands are
    // refused too.
    int sticks = 0;
    for (const LandDef& land : content.lands) {
        for (const ShopDef& shop : land.shops) {
            for (const WareDef& ware : shop.wares) {
                const std::string entry = "entry " + std::to_string(land.id);
                if (content.FindItem(ware.item) == nullptr) {
                    Fail(dir / "lands.json", entry,
                         "a shop sells item " + std::to_string(ware.item) +
                             ", which items.json lacks");
                }
                // The count goes up only for a stick, as && skips the increment otherwise: the
                // first makes it 1 and passes, the second makes it 2 and fails.
                if (ware.stick && ++sticks > 1) {
                    Fail(dir / "lands.json", entry, "a second ware is the walking stick");
                }
            }
        }
    }
}

void RequireLandReferences(const fs::path& dir, const Content& content) {
    for (const LandDef& land : content.lands) {
        const std::string entry = "entry " + std::to_string(land.id);
        for (const SpawnerDef& spawner : land.spawners) {
            if (content.FindCreature(spawner.kind) == nullptr) {
                Fail(dir / "lands.json", entry,
                     "creature \"" + spawner.kind + "\" is not in creatures.json");
            }
        }
        // The fight's flashes and sparks have one place on the screen, and the camera stops at a
        // land's lower-left corner, so every land fights at the same spot of that corner.
        const LandDef& first = content.lands.front();
        // Land 0 is compared with itself and passes. Taking front() is sound because the loop body
        // runs only when there is a land.
        if (land.fightPlayer != first.fightPlayer || land.fightCreature != first.fightCreature) {
            Fail(dir / "lands.json", entry, "fightPlace is not the same as land 0's");
        }
        // The bestiary's page of a land tells five kinds apart.
        const auto kinds =
            std::count_if(content.creatures.begin(), content.creatures.end(),
                          [&land](const CreatureDef& c) { return c.land == land.id; });
        // Reported against creatures.json, since it is the creatures' `land` values that add up to
        // too many.
        if (kinds > MapSizeSystem::KindsPerLabel) {
            Fail(dir / "creatures.json", "land " + std::to_string(land.id),
                 "has " + std::to_string(kinds) + " kinds; a land has at most " +
                     std::to_string(MapSizeSystem::KindsPerLabel));
        }
        for (const RoadDef& road : land.roads) {
            if (road.to < 0 || road.to >= static_cast<int>(content.lands.size())) {
                Fail(dir / "lands.json", entry,
                     "a road leads to land " + std::to_string(road.to) + ", which does not exist");
            }
        }
    }
}

void RequireNewPlayerBag(const fs::path& dir, const Content& content) {
    std::vector<int> bagPlaces;
    for (const BagEntryDef& entry : content.newPlayer.bag) {
        const ItemDef* item = content.FindItem(entry.item);
        if (item == nullptr) {
            Fail(dir / "player.json", "bag",
                 "item " + std::to_string(entry.item) + " is not in items.json");
        }
        // A timed boost would need a clock that a new game's build does not have yet.
        const itemParameters& worn = item->parameters;
        // Places below kWornPlaces are worn ones, and an item there must be equipment made for
        // that very place: one with eqPlace 2 is refused at place 1. From kWornPlaces on, none of
        // this applies and any known item may lie there.
        if (entry.place < kWornPlaces &&
            (!worn.isEquickable || worn.eqPlace != entry.place || worn.xpBoostTimeInSec != 0)) {
            Fail(dir / "player.json", "bag",
                 "item " + std::to_string(entry.item) + " cannot be worn at place " +
                     std::to_string(entry.place) +
                     ": only equipment of that place without a timed boost");
        }
        // Two entries for one place would compete for it, so the second is refused even when it
        // names the same item.
        if (std::find(bagPlaces.begin(), bagPlaces.end(), entry.place) != bagPlaces.end()) {
            Fail(dir / "player.json", "bag",
                 "place " + std::to_string(entry.place) + " is named twice");
        }
        bagPlaces.push_back(entry.place);
    }
}

// The game reads its fixed text tables by number.
void RequireTextTables(const fs::path& dir, const Content& content) {
    // Each table with its key in texts.json, which serves as the error's entry, and the least
    // number of texts it must hold.
    const std::pair<const std::vector<LocalText>*, std::pair<const char*, size_t>> tables[] = {
        {&content.texts.inScript, {"inScript", kInScriptTexts}},
        {&content.texts.missionProgress, {"missionProgress", kMissionCounters}},
        {&content.texts.dailyMissions, {"dailyMissions", kDailyMissions}},
    };
    for (const auto& [table, need] : tables) {
        // Only too few is an error, since an index could then run past the end; extra texts are
        // let through.
        if (table->size() < need.second) {
            Fail(dir / "texts.json", need.first,
                 "holds " + std::to_string(table->size()) + " texts, the game needs " +
                     std::to_string(need.second));
        }
    }
}

}  // namespace

// The order decides which error shows when several rules are broken: a bad item id is told before
// a drop or a ware that refers to it.
void CheckReferences(const std::filesystem::path& dir, const Content& content) {
    RequireItemIds(dir, content);
    RequireCreatureReferences(dir, content);
    RequireLandReferences(dir, content);
    RequireShopReferences(dir, content);
    RequireNewPlayerBag(dir, content);
    RequireTextTables(dir, content);
}

// Lands are compared with each other first, as that needs only their origins and sizes; then each
// is checked by itself, and the sprites of all content come last.
void CheckWorld(const ContentFiles& files, const Content& content) {
    RequireLandsApart(files.dir / "lands.json", content.lands);
    for (const LandDef& land : content.lands) {
        const LandSpots spots = SpotsOf(files.dir, content, land);
        // Comes first within a land, because the checks below look up tiles by these points.
        for (const auto* list : {&spots.zones, &spots.clear, &spots.signs})
            RequireInside(land, *list);
        // Signs are left out, so one may stand on a solid tile.
        for (const auto* list : {&spots.zones, &spots.clear})
            RequireOpenGround(land, *list);
        // Runs after the open-ground check, so a zone on a solid tile is reported as that and not
        // as one that cannot be walked to.
        RequireReachable(land, spots.zones);
        RequireSpacing(spots);
    }
    RequireSprites(files, content);
}

}  // namespace brivell
