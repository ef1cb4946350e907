/*
 * Keeps the world map's view in step with its size, the language, the current land and the known
 * tables. Plus, Minus and SetToDefault only change currentSize, which OnFrame applies, while each
 * physics tick runs RefreshMapData, which rebuilds lands, markers and drop lists together. Both
 * paths compare with what was last applied, so an unchanged state is not drawn again. The Mark
 * methods just write a table, and the next refresh sees the difference.
 */
#include "shell/MapSizeSystem.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "combat/enymieStats.h"
#include "items/itemParameters.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

namespace {

constexpr int English = 1;
constexpr int Polish = 0;

// Each creature of a drop list is set off from the one before by its colour.
constexpr std::array<std::string_view, MapSizeSystem::KindsPerLabel> kKindPrefixes = {
    "", "<color=white>", "</color><color=black>", "</color><color=white>", "</color><color=black>"};

void SetInteractable(SceneObject* carrier, bool interactable) {
    carrier->Get<Button>()->interactable = interactable;
}

}  // namespace

void MapSizeSystem::OnFrame() {
    // Nothing else shows or hides the three maps or switches their buttons.
    if (!HasView() || currentSize == appliedSize_) return;
    // The field starts at -1, which is none of the three sizes, so the first frame with a view
    // sets maps and buttons.
    appliedSize_ = currentSize;
    switch (currentSize) {
        case Small:
            SmallMap->SetActive(true);
            BigMap->SetActive(false);
            NormalMap->SetActive(false);
            SetInteractable(MinusButton, false);
            break;
        case Normal:
            NormalMap->SetActive(true);
            SmallMap->SetActive(false);
            BigMap->SetActive(false);
            // Both are switched on here because each end size switches one button off and leaves
            // the other alone.
            SetInteractable(MinusButton, true);
            SetInteractable(PlusButton, true);
            break;
        case Big:
            BigMap->SetActive(true);
            SmallMap->SetActive(false);
            NormalMap->SetActive(false);
            SetInteractable(PlusButton, false);
            break;
        default:
            break;
    }
}

void MapSizeSystem::OnPhysics() {
    RefreshMapData();
}

void MapSizeSystem::Plus() {
    // Not bounded here: OnFrame disables the enlarge button at Big, and a number outside the three
    // sizes leaves the maps as they were.
    ++currentSize;
}

void MapSizeSystem::Minus() {
    --currentSize;
}

void MapSizeSystem::SetToDefault() {
    currentSize = Normal;
}

void MapSizeSystem::MarkItemKnown(int id) {
    knownItems[id] = 1;
}

void MapSizeSystem::MarkLandKnown(int land) {
    knownPlaces[land] = 1;
}

void MapSizeSystem::RefreshMapData() {
    const SettingsSystem& settings = Settings();
    // Done before the view is checked, so a scene without a map also gets its tables filled.
    if (settings.areItemsKnown == 1) {
        std::fill(knownItems.begin(), knownItems.end(), 1);
        std::fill(knownPlaces.begin(), knownPlaces.end(), 1);
    }
    const int languageId = settings.languageId;
    const int currentWorld = Timers().CurrentWorld;
    if (!HasView() || !InputsChanged(languageId, currentWorld)) return;
    ShowLands(languageId);
    ShowMarkers(currentWorld);
    WriteDropLists(languageId);
    shown_.languageId = languageId;
    shown_.currentWorld = currentWorld;
    // Copies, not references: later marks change the tables but not these, which is how
    // InputsChanged notices them.
    shown_.knownPlaces = knownPlaces;
    shown_.knownItems = knownItems;
}

bool MapSizeSystem::InputsChanged(int languageId, int currentWorld) const {
    return languageId != shown_.languageId || currentWorld != shown_.currentWorld ||
           knownPlaces != shown_.knownPlaces || knownItems != shown_.knownItems;
}

void MapSizeSystem::ShowLands(int languageId) {
    // The length of knownPlaces sets the loop, so each per-land list must be at least as long.
    for (size_t land = 0; land < knownPlaces.size(); ++land) {
        const bool known = knownPlaces[land] == 1;
        NPCs[land]->SetActive(known);
        NPCsUnknown[land]->SetActive(!known);
        // Only the view of the language in use is touched; the other stays as it
        // was.
        if (languageId == English) {
            if (known) EnymiesPl[land]->SetActive(false);
            EnymiesEng[land]->SetActive(known);
        } else if (languageId == Polish) {
            if (known) EnymiesEng[land]->SetActive(false);
            EnymiesPl[land]->SetActive(known);
        }
        EnymiesUnknown[land]->SetActive(!known);
    }
}

void MapSizeSystem::ShowMarkers(int currentWorld) {
    const std::array<const std::vector<SceneObject*>*, 6> markers = {
        &k1Markers, &k2Markers, &k3Markers, &k4Markers, &k5Markers, &k6Markers};
    // A land outside 0 to 5 leaves the markers as they stand. For land 2, the loop below lights
    // k3Markers and darkens the other five lists.
    if (currentWorld < 0 || currentWorld >= static_cast<int>(markers.size())) return;
    for (size_t j = 0; j < k1Markers.size(); ++j) {
        for (size_t land = 0; land < markers.size(); ++land)
            (*markers[land])[j]->SetActive(static_cast<int>(land) == currentWorld);
    }
}

void MapSizeSystem::WriteDropLists(int languageId) {
    for (size_t label = 0; label < ItemsFromEny.size(); ++label)
        WriteDropList(*ItemsFromEny[label], creatureKinds[label], languageId);
}

void MapSizeSystem::WriteDropList(TextLabel& label, const std::vector<SceneObject*>& kinds,
                                  int languageId) {
    std::string& text = label.text;
    text.clear();
    // The first kind has no prefix and keeps the label's own colour. With three kinds, the second
    // opens white, the third closes white and opens black, and the end of the list closes black.
    for (size_t position = 0; position < kinds.size(); ++position) {
        text += KindPrefix(position);
        for (const SceneObject* prototype : kinds[position]->Get<enymieStats>()->itemsDrop) {
            const auto& item = *prototype->Get<itemParameters>();
            if (knownItems[item.Id] == 1) {
                text += "-";
                text += item.Name[languageId];
                text += "\n";
            } else {
                text += "-???\n";
            }
        }
    }
    // A single kind is written without colours, so there is none to close.
    if (kinds.size() > 1) text += "</color>";
}

std::string_view MapSizeSystem::KindPrefix(size_t position) {
    // The position must be below KindsPerLabel, as the index is not checked.
    return kKindPrefixes[position];
}

SettingsSystem& MapSizeSystem::Settings() {
    // Looked up on first use and never renewed, so the system found must outlive its use here.
    if (settings_ == nullptr) settings_ = &FindSettings(scene());
    return *settings_;
}

TimeCountingSystem& MapSizeSystem::Timers() {
    if (timers_ == nullptr) timers_ = &FindTimers(scene());
    return *timers_;
}

}  // namespace brivell
