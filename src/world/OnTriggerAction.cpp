/*
 * Ties the shared action button to the zone the player stands in and carries out that zone's kind
 * of action on a press. Entering raises the button and sets its icon, each occupied step binds
 * Action() to it, and leaving unbinds and lowers it. Action() branches on whatTrigger to a fight,
 * a talk, a journey, a shop or a counted deed. `started` is set by the fight, shop and deed
 * branches and cleared on leaving, so it lasts one stay. OnCreate must have found the button
 * first, since the zone callbacks use its cached components.
 */
#include "world/OnTriggerAction.h"

#include "combat/CreatureCaption.h"
#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "items/ShopSystem.h"
#include "missions/MissionSystem.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/FadingNotices.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/TravelPreparations.h"

namespace brivell {

namespace {

constexpr float FightEnergyCost = 5;
// Below this squared distance the player already stands on the fight position.
constexpr float SamePlaceSquaredDistance = 9.9999994e-11f;
constexpr float FlashSeconds = 0.2f;
constexpr Color FlashRed{1, 0, 0, 1};
constexpr Color FlashBlack{0, 0, 0, 1};

// Leaves out the square root, so a limit compared with it must be squared too: about 1e-10 here
// stands for a distance of about 0.00001.
float SquaredDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void OnTriggerAction::OnCreate() {
    actionButton = scene().FindWithTag(tags::ActionButton);
    // Kept so that the occupied step, run every physics step, looks nothing up.
    buttonAnimator_ = actionButton->Get<Animator>();
    buttonClick_ = actionButton->Get<Button>();
    fightPos = scene().FindWithTag(tags::FightPosition);
    enymieBattle = scene().FindWithTag(tags::FightObject);
    actionButtonImage = scene().FindWithTag(tags::ActionIcon);
}

void OnTriggerAction::OnZoneEntered(SceneObject&) {
    // The icon may not have been found at creation, so each entry tries again; ShowKindIcon does
    // nothing while it is still null.
    if (actionButtonImage == nullptr) actionButtonImage = scene().FindWithTag(tags::ActionIcon);
    Animator& animator = ButtonAnimator();
    // A trigger stays set until the button's state takes it. A "down" left over from an earlier
    // zone would sink the button again right after "up" raised it.
    animator.ResetTrigger("down");
    animator.SetTrigger("up");
    ShowKindIcon();
    if (whatTrigger == FightZone) FindCreatureCaption(scene()).ShowInZone(object());
}

// Renewed on every step, so a listener removed by another zone's exit comes back while the player
// still stands here. `started`, not the unbinding, is what keeps an action to once per stay.
void OnTriggerAction::OnZoneOccupied(SceneObject&) {
    ButtonAnimator().SetTrigger("up");
    ActionButton().onClick.AddListener(this, [this] { Action(); });
}

void OnTriggerAction::OnZoneLeft(SceneObject&) {
    started = false;
    Animator& animator = ButtonAnimator();
    // The occupied steps keep setting "up" while the raised button listens only for "down", so one
    // is usually pending. Left set, it would raise the button again after it sank.
    animator.ResetTrigger("up");
    // Clears the listeners of every zone, not just this one's; a zone that is still occupied binds
    // itself again on its next step.
    ActionButton().onClick.RemoveAllListeners();
    animator.SetTrigger("down");
    if (whatTrigger == TalkZone) FindMissions(scene()).HideMissionsPanel();
    if (whatTrigger == FightZone) FindCreatureCaption(scene()).HideInZone(object());
}

void OnTriggerAction::Action() {
    ButtonAnimator().ResetTrigger("up");
    switch (whatTrigger) {
        case FightZone:
            StartFightHere();
            break;
        case TalkZone:
            FindMissions(scene()).ShowMissionPanel(Person);
            break;
        case TravelZone:
            PrepareJourney();
            break;
        case ShopZone:
            OpenShop();
            break;
        case OtherActionZone:
            DoOtherAction();
            break;
        default:
            break;
    }
}

// Two red flashes over 0.6 seconds, ending on black whatever the colour was before.
Routine OnTriggerAction::energyFlash() {
    SceneObject* display = scene().FindWithTag(tags::MiniEnergy);
    if (display == nullptr) co_return;
    Image& image = *display->Get<Image>();
    image.color = FlashRed;
    co_await Wait(FlashSeconds);
    image.color = FlashBlack;
    co_await Wait(FlashSeconds);
    image.color = FlashRed;
    co_await Wait(FlashSeconds);
    image.color = FlashBlack;
}

void OnTriggerAction::StartFightHere() {
    platform().log.Write("0");
    if (started) return;
    Fight& fight = *enymieBattle->Get<Fight>();
    // Another zone bound at the same press has begun a fight already: this creature waits, and
    // nothing is paid for a fight that cannot start.
    if (fight.isInFight) return;
    SceneObject& playerObject = FindPlayerObject(scene());
    PlayerStats& player = FindPlayer(scene());
    // Exactly 5 energy is enough and leaves 0; with 4.9 nothing is taken. `started` stays false on
    // this path, so another press in the same stay can try again.
    if (player.Energy < FightEnergyCost) {
        StartRoutine(energyFlash());
        TellEnergyShort();
        return;
    }
    player.Energy -= FightEnergyCost;
    FindTimers(scene()).RestoreEnergy();
    enymieBattle->Get<SpriteRenderer>()->sprite = object().Get<SpriteRenderer>()->sprite;
    CopyStatistics(player, fight);
    // When the player already stands on the fight position, the older previousLoc is kept;
    // overwriting it would lose the place he came from.
    if (SquaredDistance(playerObject.position, fightPos->position) >= SamePlaceSquaredDistance) {
        fight.previousLoc = playerObject.position;
    }
    fight.StartFight();
    FindCreatureCaption(scene()).ShowInFight(object());
    started = true;
    ActionButton().onClick.RemoveAllListeners();
}

// With a rest running the player learns when his energy is back, as the HUD's rest counter
// shows it; without one (a rest ends once energy is full) how much a fight costs.
void OnTriggerAction::TellEnergyShort() {
    const TimeCountingSystem& timers = FindTimers(scene());
    FadingNotices& notices = FindNotices(scene());
    if (timers.EnergyRestGOInfo->activeSelf()) {
        notices.Tell(FadingNotices::NoEnergyUntil, timers.EnergyRestText->text);
    } else {
        notices.Tell(FadingNotices::NoEnergy, NumberText(FightEnergyCost));
    }
}

// Takes both sides' values as they are at the press: the eny fields from this zone's creature, the
// wyn fields from the player. The zone's object must carry an enymieStats. enymieKilled points at
// the object itself rather than a copy.
void OnTriggerAction::CopyStatistics(const PlayerStats& player, Fight& fight) {
    const enymieStats& creature = *object().Get<enymieStats>();
    fight.FightPlaceId = creature.FightPlaceId;
    fight.enyHP = creature.HP;
    fight.enyAD = creature.AD;
    fight.enyMD = creature.MD;
    fight.enyArmor = creature.Armor;
    fight.enyBarier = creature.MagicBarier;
    fight.enyDodge = creature.DodgeChance;
    fight.enyCritChance = creature.CritChance;
    fight.EnyId = creature.enyId;
    fight.wynAD = player.AD;
    fight.wynArmor = player.Armor;
    fight.wynBarier = player.bariera;
    fight.wynDodge = player.Dodge;
    fight.wynEscape = player.escape;
    fight.wynHP = player.HP;
    fight.wynMD = player.MD;
    fight.wynCritChance = player.critChance;
    fight.RuneUsed = player.activeRune;
    fight.enymieKilled = &object();
}

void OnTriggerAction::PrepareJourney() {
    travelPreparation->SetActive(true);
    const float speed = FindPlayer(scene()).Speed;
    // Speed is a percentage taken off the travel time, and the cast below drops the fraction: 90
    // seconds at speed 25 give 67.5, passed on as 67. Speed 100 gives 0.
    const float seconds = TimeInSec * ((100.0f - speed) / 100.0f);
    travelPreparation->Get<TravelPreparations>()->PrepareTravel(static_cast<int>(seconds),
                                                                NewWorldId, travelDest);
}

void OnTriggerAction::OpenShop() {
    shop->SetActive(true);
    shop->Get<ShopSystem>()->GetEqInfo();
    // The panel opens and refreshes on every press, but the visit counts once until the player
    // leaves the zone.
    if (started) return;
    started = true;
    FindMissions(scene()).CountDeed(counters::ShopVisits);
}

void OnTriggerAction::DoOtherAction() {
    if (!started) {
        FindMissions(scene()).CountDeed(whitchProgress);
        FindNotices(scene()).TellDeedDone(whitchProgress);
        if (isToDestroy) scene().Destroy(object());
        started = true;
    }
    // Prayer is a deed done again on every visit: its button stays up and bound.
    if (whitchProgress == counters::ShrinePrayers) return;
    ActionButton().onClick.RemoveAllListeners();
    ButtonAnimator().SetTrigger("down");
}

// Talk and shop zones share one icon. An unknown kind leaves the icon of the zone before it in
// place.
void OnTriggerAction::ShowKindIcon() {
    if (actionButtonImage == nullptr) return;
    Image& icon = *actionButtonImage->Get<Image>();
    switch (whatTrigger) {
        case FightZone:
            icon.sprite = fightSprite;
            break;
        case TalkZone:
        case ShopZone:
            icon.sprite = talkSprite;
            break;
        case TravelZone:
            icon.sprite = travelSprite;
            break;
        case OtherActionZone:
            icon.sprite = otherActionSprite;
            break;
        default:
            break;
    }
}

Animator& OnTriggerAction::ButtonAnimator() const {
    return *buttonAnimator_;
}

Button& OnTriggerAction::ActionButton() const {
    return *buttonClick_;
}

}  // namespace brivell
