#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class SceneObject;
class SettingsSystem;
class TextLabel;
class TimeCountingSystem;

// The world map at three sizes, with the current land marked, the known lands' people and
// creatures (a placeholder for the others) and the bestiary: what each kind of creature drops,
// named once the player has had the item. It owns what the player knows of the world.
class MapSizeSystem : public ComponentOf<MapSizeSystem> {
public:
    static constexpr int Small = 0;
    static constexpr int Normal = 1;
    static constexpr int Big = 2;
    // A drop-list label tells its kinds apart by alternating colours, five at most.
    static constexpr int KindsPerLabel = 5;

    int currentSize = Normal;
    SceneObject* PlusButton = nullptr;  // carry the enlarge and shrink buttons
    SceneObject* MinusButton = nullptr;
    SceneObject* SmallMap = nullptr;
    SceneObject* NormalMap = nullptr;
    SceneObject* BigMap = nullptr;
    std::vector<int> knownPlaces;          // 1 for each land the player knows
    std::vector<int> knownItems;           // 1 for each item id the player has obtained
    std::vector<TextLabel*> ItemsFromEny;  // 6 drop-list labels of the bestiary
    // One per land: its people, its creatures by language, and what stands for them while
    // the land is unknown.
    std::vector<SceneObject*> NPCs;
    std::vector<SceneObject*> NPCsUnknown;
    std::vector<SceneObject*> EnymiesPl;
    std::vector<SceneObject*> EnymiesEng;
    std::vector<SceneObject*> EnymiesUnknown;
    // The markers of lands 0 to 5; the later arrays are at least as long as the first.
    std::vector<SceneObject*> k1Markers;
    std::vector<SceneObject*> k2Markers;
    std::vector<SceneObject*> k3Markers;
    std::vector<SceneObject*> k4Markers;
    std::vector<SceneObject*> k5Markers;
    std::vector<SceneObject*> k6Markers;
    // Per drop-list label, the templates of its creature kinds in the label's order. The
    // templates always exist, so a kind's drops are listed also while none of it is about.
    std::vector<std::vector<SceneObject*>> creatureKinds;

    void OnFrame() override;
    void OnPhysics() override;

    void Plus();
    void Minus();
    void SetToDefault();
    // The known tables only ever go from unknown to known; the other parts say so through these.
    void MarkItemKnown(int id);
    void MarkLandKnown(int land);
    // Rebuilds the whole view from what is known; does nothing while nothing it reads changed.
    void RefreshMapData();

    // The mark-up that sets the kind at `position` of a drop list off from the one before.
    static std::string_view KindPrefix(size_t position);

private:
    // The scene builds the whole view or none: a scene without one (a test's) keeps only the
    // known tables.
    bool HasView() const { return SmallMap != nullptr; }

    // What the view was last built from.
    struct Inputs {
        int languageId = -1;
        int currentWorld = -1;
        std::vector<int> knownPlaces;
        std::vector<int> knownItems;
    };

    bool InputsChanged(int languageId, int currentWorld) const;
    void ShowLands(int languageId);
    void ShowMarkers(int currentWorld);
    void WriteDropLists(int languageId);
    void WriteDropList(TextLabel& label, const std::vector<SceneObject*>& kinds, int languageId);

    SettingsSystem& Settings();
    TimeCountingSystem& Timers();

    Inputs shown_;
    int appliedSize_ = -1;                // the size the frame tick last applied
    SettingsSystem* settings_ = nullptr;  // found once; every physics tick reads them
    TimeCountingSystem* timers_ = nullptr;
};

}  // namespace brivell
