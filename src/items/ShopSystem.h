#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

class Button;
class Image;
class PlayerStats;
class SceneObject;
class SoundSource;
class TextLabel;

// A shop panel with its wares: each slot is an item id and a list price, shown after the
// player's charisma discount. A mission ware raises a mission counter instead of filling the bag.
class ShopSystem : public ComponentOf<ShopSystem> {
public:
    std::vector<int> itemId;           // by slot
    std::vector<float> priceToId;      // list price by slot
    std::vector<float> priceAterSale;  // after the discount, recomputed every frame
    SceneObject* eq = nullptr;         // carries EqSystem
    std::vector<TextLabel*> pricesText;
    std::vector<int> whatIsMissionRelated;  // slots of mission wares
    std::vector<int> whatProgressItGives;   // the counter each of those raises
    SoundSource* SFXsound = nullptr;
    std::vector<std::string> audioClips;  // one is picked per purchase
    SceneObject* eqIsFull = nullptr;
    Button* buyButton = nullptr;
    SceneObject* itemDetails = nullptr;
    Image* itemImage = nullptr;
    TextLabel* itemParameters = nullptr;  // the chosen item's rows and comment
    TextLabel* itemDetailName = nullptr;
    int ChoosenId = 0;
    // A price the player's coins do not reach is shown in its own colour before it is tapped.
    Color affordableColor;
    Color tooDearColor;

    void OnStart() override;
    void OnFrame() override;

    // Buying is off while every bag place is taken.
    void GetEqInfo();
    void ShowDetails(int Id);
    void BuyItem();

private:
    void RefreshPrices();
    bool IsMissionWare(int slot) const;
    void RaiseMissionCounters(int slot);
    void PlayPurchaseSound();
    PlayerStats& Player();

    bool pricesShown_ = false;       // the labels hold the prices of the last frame
    PlayerStats* player_ = nullptr;  // found once; the frame tick reads it
};

}  // namespace brivell
