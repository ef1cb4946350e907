#pragma once

#include <string>

#include "platform/Component.h"

namespace brivell {

class Animator;
class Button;
class Fight;
class PlayerStats;
class SceneObject;

// A trigger zone around something to act on. While the player stands in it the action button is
// up with the kind's icon and runs Action() when pressed; `started` keeps the fight, the shop
// visit and the other deed to once per stay.
class OnTriggerAction : public ComponentOf<OnTriggerAction> {
public:
    enum Kind { FightZone = 0, TalkZone = 1, TravelZone = 2, ShopZone = 3, OtherActionZone = 4 };

private:
    SceneObject* actionButton = nullptr;

public:
    int whatTrigger = 0;
    SceneObject* fightPos = nullptr;
    SceneObject* enymieBattle = nullptr;
    SceneObject* travelPreparation = nullptr;
    SceneObject* travelDest = nullptr;
    float TimeInSec = 0;
    int NewWorldId = 0;
    int Person = 0;
    SceneObject* shop = nullptr;
    int whitchProgress = 0;
    bool isToDestroy = false;

private:
    bool started = false;

public:
    SceneObject* actionButtonImage = nullptr;
    std::string talkSprite;
    std::string fightSprite;
    std::string travelSprite;
    std::string otherActionSprite;

    void OnCreate() override;
    void OnZoneEntered(SceneObject& other) override;
    void OnZoneOccupied(SceneObject& other) override;
    void OnZoneLeft(SceneObject& other) override;

    // What a press of the action button does while this zone is bound to it.
    void Action();
    Routine energyFlash();

private:
    void StartFightHere();
    void TellEnergyShort();
    void CopyStatistics(const PlayerStats& player, Fight& fight);
    void PrepareJourney();
    void OpenShop();
    void DoOtherAction();
    void ShowKindIcon();
    Animator& ButtonAnimator() const;
    Button& ActionButton() const;

    Animator* buttonAnimator_ = nullptr;
    Button* buttonClick_ = nullptr;
};

}  // namespace brivell
