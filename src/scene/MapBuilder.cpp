#include "scene/MapBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "combat/enymieStats.h"
#include "platform/PanelSwitch.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"

namespace brivell {
namespace {

struct Cell {
    int column, row;
};
// Where each land lies on the map: neighbours share an edge where a road joins them.
constexpr std::array<Cell, kLandCount> kLandCells = {
    {{0, 1}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {0, 0}}};
constexpr std::array<Color, kLandCount> kLandColors = {{{0.42f, 0.62f, 0.30f, 1},
                                                        {0.22f, 0.42f, 0.24f, 1},
                                                        {0.24f, 0.50f, 0.40f, 1},
                                                        {0.78f, 0.64f, 0.36f, 1},
                                                        {0.30f, 0.52f, 0.72f, 1},
                                                        {0.40f, 0.26f, 0.34f, 1}}};
// The three sizes: one land's box in canvas pixels.
constexpr std::array<Box, 3> kLandBoxes = {{{0, 0, 150, 120}, {0, 0, 200, 200}, {0, 0, 224, 300}}};
// The size of a land's name in each: the small map's box takes "Skorpionów" only smaller.
constexpr std::array<int, 3> kLandNameSizes = {20, 24, 24};
constexpr Box kMapArea{24, 180, 672, 600};
constexpr Color kPageColor{0.60f, 0.52f, 0.40f, 1};  // white and black both read on it
constexpr Color kInk{0, 0, 0, 1};
constexpr int kPageFont = 24;
constexpr int kSmallestColumnFont = 16;

const char* const kSizeNames[3] = {"SmallMap", "NormalMap", "BigMap"};

// Searches by id, so the order of the lands in the content does not matter here. Null when no land
// has the id, which the callers must handle.
const LandDef* FindLand(const Content& content, int land) {
    for (const LandDef& def : content.lands) {
        if (def.id == land) return &def;
    }
    return nullptr;
}

LocalText LandName(const Content& content, int land) {
    const LandDef* def = FindLand(content, land);
    return def != nullptr ? def->name : LocalText{"?", "?"};
}

// The kinds of a land in content order, as its bestiary page lists them (five at most, as the
// content check makes sure).
std::vector<const CreatureDef*> KindsOf(const Content& content, int land) {
    std::vector<const CreatureDef*> kinds;
    for (const CreatureDef& kind : content.creatures) {
        if (kind.land == land) kinds.push_back(&kind);
    }
    return kinds;
}

// One line per kind in the kind's colour, as the drop list sets it off, then a blank line for
// each further drop, so that every name stands beside the first of its drops.
std::string NameColumn(const std::vector<const CreatureDef*>& kinds, bool english, bool unknown) {
    std::string text;
    for (size_t k = 0; k < kinds.size(); ++k) {
        text += MapSizeSystem::KindPrefix(k);
        text += unknown ? "???" : kinds[k]->name.At(english ? 1 : 0);
        text += "\n";
        // Starts at 1 because the name's own line serves the first drop: three drops give the name
        // and two blank lines, one drop or none just the name.
        for (size_t d = 1; d < kinds[k]->drops.size(); ++d)
            text += "\n";
    }
    // One closing tag for the whole text, and none for a single kind; this has to agree with what
    // KindPrefix opens.
    if (kinds.size() > 1) text += "</color>";
    return text;
}

// The columns' type: the page's size, or smaller where a land's kinds have more drops than its
// lines hold. A kind takes a line for each drop, and the list ends with a line break; DejaVu
// Sans steps at most 1.17 times its size from one line to the next.
int ColumnFont(const std::vector<const CreatureDef*>& kinds, float height) {
    size_t lines = 1;
    for (const CreatureDef* kind : kinds)
        lines += std::max<size_t>(1, kind->drops.size());
    const auto tall = [&](int size) {
        return static_cast<float>(lines) * std::ceil(static_cast<float>(size) * 1.17f) > height;
    };
    int size = kPageFont;
    while (size > kSmallestColumnFont && tall(size))
        --size;
    return size;
}

TextLabel& Column(BuildContext& c, SceneObject& page, std::string name, Box box, std::string text,
                  int size = kPageFont) {
    TextLabel& label = c.ui.Label(&page, std::move(name), box, std::move(text), size);
    label.color = kInk;
    return label;
}

void BuildPage(BuildContext& c, SceneObject& page, int land, MapSizeSystem& map) {
    c.Wording(&page, "Title", {24, 12, 560, 50}, LandName(c.content, land), 32).color = kInk;
    c.Caption(&page, "PeopleCaption", {24, 76, 672, 40}, "map_people", 26).color = kInk;
    SceneObject& people = c.ui.Rect(&page, "People", {24, 120, 672, 64});
    if (const LandDef* def = FindLand(c.content, land)) {
        for (size_t p = 0; p < def->persons.size(); ++p)
            c.ui.Fill(&people, "Person" + std::to_string(p), {p * 72.0f, 0, 64, 64}, {1, 1, 1, 1},
                      def->persons[p].sprite);
    }
    map.NPCs.push_back(&people);
    map.NPCsUnknown.push_back(
        &Column(c, page, "PeopleUnknown", {24, 120, 672, 64}, "???").object());

    c.Caption(&page, "CreaturesCaption", {24, 196, 672, 40}, "map_creatures", 26).color = kInk;
    const std::vector<const CreatureDef*> kinds = KindsOf(c.content, land);
    const Box names{24, 240, 300, 730};
    const int font = ColumnFont(kinds, names.h);
    map.EnymiesPl.push_back(
        &Column(c, page, "CreaturesPl", names, NameColumn(kinds, false, false), font).object());
    map.EnymiesEng.push_back(
        &Column(c, page, "CreaturesEn", names, NameColumn(kinds, true, false), font).object());
    map.EnymiesUnknown.push_back(
        &Column(c, page, "CreaturesUnknown", names, NameColumn(kinds, false, true), font).object());
    map.ItemsFromEny.push_back(&Column(c, page, "Drops", {336, 240, 360, names.h}, "", font));
    std::vector<SceneObject*> templates;
    for (const CreatureDef* kind : kinds)
        templates.push_back(c.creatureTemplates.at(kind->tag));
    map.creatureKinds.push_back(std::move(templates));
}

// The bestiary with one page per land; returns the pages' switches.
std::vector<PanelSwitch*> BuildBestiary(BuildContext& c, MapSizeSystem& map, SceneObject*& panel) {
    panel = &c.PopUp("Bestiary", kMainArea);
    c.uiController->overLand.push_back(panel);
    panel->Get<Image>()->color = kPageColor;
    std::vector<PanelSwitch*> pages;
    for (int land = 0; land < kLandCount; ++land) {
        SceneObject& page = c.ui.Rect(panel, "Page" + std::to_string(land),
                                      {0, 0, 720, kMainArea.h, Anchor::Stretch});
        page.SetActive(false);
        pages.push_back(&page.Add<PanelSwitch>());
        BuildPage(c, page, land, map);
    }
    c.CloseButton(*panel, {600, 8, 104, 96});
    return pages;
}

// A tap on a land opens the bestiary at its page.
void OpenPageOnTap(Button& tap, SceneObject& bestiary, const std::vector<PanelSwitch*>& pages,
                   int land) {
    tap.onClick.Bind(*bestiary.Get<PanelSwitch>(), &PanelSwitch::Show);
    // Hides the others as well as showing its own, so a page opened earlier does not stay visible.
    for (int other = 0; other < kLandCount; ++other)
        tap.onClick.Bind(*pages[other], other == land ? &PanelSwitch::Show : &PanelSwitch::Hide);
}

void BuildSizes(BuildContext& c, SceneObject& panel, MapSizeSystem& map, SceneObject& bestiary,
                const std::vector<PanelSwitch*>& pages) {
    std::array<std::vector<SceneObject*>*, kLandCount> markers = {&map.k1Markers, &map.k2Markers,
                                                                  &map.k3Markers, &map.k4Markers,
                                                                  &map.k5Markers, &map.k6Markers};
    std::array<SceneObject**, 3> sizes = {&map.SmallMap, &map.NormalMap, &map.BigMap};
    for (size_t size = 0; size < sizes.size(); ++size) {
        const Box cell = kLandBoxes[size];
        const float left = (kMapArea.w - 3 * cell.w) / 2;
        SceneObject& picture = c.ui.Rect(&panel, kSizeNames[size], kMapArea);
        picture.SetActive(size == MapSizeSystem::Normal);
        *sizes[size] = &picture;
        for (int land = 0; land < kLandCount; ++land) {
            const Box box{left + kLandCells[land].column * cell.w, kLandCells[land].row * cell.h,
                          cell.w - 4, cell.h - 4};
            Image& ground =
                c.ui.Fill(&picture, "Land" + std::to_string(land), box, kLandColors[land]);
            OpenPageOnTap(ground.object().Add<Button>(), bestiary, pages, land);
            c.Wording(&ground.object(), "Name", {8, 6, box.w - 16, box.h - 60},
                      LandName(c.content, land), kLandNameSizes[size]);
            Image& marker = c.ui.Fill(&ground.object(), "Marker", {box.w - 56, box.h - 56, 48, 48},
                                      {1, 1, 1, 1}, "player");
            marker.object().SetActive(false);
            markers[land]->push_back(&marker.object());
        }
    }
}

}  // namespace

void BuildMap(BuildContext& c) {
    MapSizeSystem& map = *c.map->Get<MapSizeSystem>();
    SceneObject& panel = c.PopUp("WorldMap", kMainArea);
    c.uiController->overLand.push_back(&panel);
    c.Caption(&panel, "Title", {24, 12, 400, 44}, "map", 34);
    c.CloseButton(panel, {600, 8, 104, 96});
    Button& minus = c.ui.MakeButton(&panel, "Minus", {24, 70, 96, 96}, "-");
    minus.onClick.Bind(map, &MapSizeSystem::Minus);
    map.MinusButton = &minus.object();
    Button& plus = c.ui.MakeButton(&panel, "Plus", {132, 70, 96, 96}, "+");
    plus.onClick.Bind(map, &MapSizeSystem::Plus);
    map.PlusButton = &plus.object();
    // Beside the size buttons, clear of the close button.
    c.Caption(&panel, "Hint", {252, 70, 336, 96}, "map_hint", 24);

    // A new player knows what he carries from the start.
    for (const BagEntryDef& entry : c.content.newPlayer.bag)
        map.MarkItemKnown(entry.item);

    SceneObject* bestiary = nullptr;
    const std::vector<PanelSwitch*> pages = BuildBestiary(c, map, bestiary);
    BuildSizes(c, panel, map, *bestiary, pages);

    // The journey panel opens the map at its normal size.
    Button& open = c.CaptionButton(c.uiController->Podroz, "MapButton", {24, 856, 320, 100}, "map");
    open.onClick.Bind(map, &MapSizeSystem::SetToDefault);
    open.onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Show);
}

}  // namespace brivell
