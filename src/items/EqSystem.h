#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"
#include "shell/FadingNotices.h"
#include "shell/GameIds.h"

namespace brivell {

class Button;
class Image;
class PlayerStats;
class SceneObject;
class TextLabel;
class itemParameters;

// The inventory: kInventoryPlaces places, 0 to 6 worn (their items' statistics count), 7 to 46
// carried. Its whole content is eqIds, one entry "place|item id" per occupied place; everything on
// screen is redrawn from it.
class EqSystem : public ComponentOf<EqSystem> {
public:
    static constexpr int PlaceCount = kInventoryPlaces;
    static constexpr int LastEquipmentPlace = kWornPlaces - 1;

    std::vector<Image*> eqItems;      // by place; places 0 to 6 are the equiped images
    std::vector<SceneObject*> items;  // item prototypes: itemParameters and the icon image
    std::vector<std::string> eqIds;   // kInventoryPlaces entries, empty where free
    std::string emptyImg;             // sprite of a free bag place
    std::vector<std::string> outputId;
    SceneObject* details = nullptr;
    Image* detailImage = nullptr;
    TextLabel* detailItem = nullptr;
    TextLabel* detailItemName = nullptr;
    std::string positionDetail;             // the selected place as decimal text
    std::vector<Image*> equiped;            // kWornPlaces
    std::vector<std::string> equipedEmpty;  // sprites of the free equipment places
    SceneObject* itemDropped = nullptr;
    SceneObject* slotUsed = nullptr;
    bool isLimitedEq = false;  // true while a fight runs
    std::vector<SceneObject*> ButtonsToLimit;
    TextLabel* useBtnText = nullptr;
    SceneObject* AlfaTesterBadge = nullptr;
    std::vector<Image*> rareStarObject;  // by place
    Color commonColor;
    Color FineColor;
    Color RareColor;
    Color EpicColor;
    Color LegendaryColor;
    Color UltimateColor;
    Color MythicColor;
    SceneObject* mapScirpt = nullptr;  // carries MapSizeSystem
    bool isMoving = false;
    SceneObject* WhileMovingPanel = nullptr;  // shown in moving mode, with its cancel button
    Button* MoveButton = nullptr;
    Button* UseButton = nullptr;
    // Shown when a worn item cannot be taken off because every bag place is taken.
    SceneObject* eqFullNotice = nullptr;

    void AddItem(int itemId);
    bool IsEqFull() const;
    void UpdateItems();
    void MissionChecker();
    void MoveItem(int newPlace);
    // Leaves moving mode without moving anything.
    void CancelMove();
    void TrashItem();
    void ShowDetails(int place);
    void UseItem();
    // The item of the place whose details were shown last, or null when that place is free.
    const itemParameters* ShownItem();

private:
    // An equipment place shows its outline faintly while empty and fully while worn.
    static constexpr Color WornPlaceColor{1, 1, 1, 1};
    static constexpr Color EmptyPlaceColor{1, 1, 1, 0.5f};

    int LowestFreeBagPlace() const;
    std::string* EntryAt(std::string_view placeText);
    std::string* FirstEmptyEntry();
    const Color& StarColor(int rareId) const;
    void RaiseProgress(int itemId);
    void ShowItemDetails(const itemParameters& item, const SceneObject& prototype);
    void Consume(std::string& entry, const itemParameters& item, PlayerStats& player);
    void PutOn(std::string& entry, const itemParameters& item, PlayerStats& player);
    void TakeOff(std::string& entry, const itemParameters& item, PlayerStats& player);
    void GiveStatistics(const itemParameters& item, PlayerStats& player);
    void TellUsed(FadingNotices::Kind kind, const itemParameters& item);
    void TakeBackStatistics(const itemParameters& item, PlayerStats& player);
};

}  // namespace brivell
