/*
 * Runs a turn-based fight between the player and one creature. StartFight draws who begins, and
 * waitForAttack then either enables the buttons or calls EnyTurn. A dodge, a blow survived by both
 * sides, a rune or a failed escape starts the next waitForAttack, which keeps the turns going.
 * EndFight and a successful Escape stop that chain through LeaveFight, which resets the fight's
 * flags. The player's health is held twice, in wynHP and in PlayerStats, and must be copied across
 * whenever a blow or a rune changes it.
 */
#include "combat/Fight.h"

#include <algorithm>

#include "combat/enymieStats.h"
#include "items/EqSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/FadingNotices.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

namespace {

constexpr int EnemyTurnNext = 1;
constexpr int PlayerTurnNext = 2;

// HasRune takes the first and last of these as its bounds, so the ids must stay without gaps.
constexpr int TeleportRune = 1;
constexpr int HealOnceRune = 2;
constexpr int InstantVictoryRune = 3;
constexpr int PiercingRune = 4;
constexpr int SecondChanceRune = 5;
constexpr int LifeStealRune = 6;

// Rune 3 wins outright on this share of the player's landed blows.
constexpr float InstantVictoryChance = 0.1f;
constexpr float PiercingFactor = 0.5f;
constexpr float HealOnceFactor = 2;
constexpr float LifeStealFactor = 0.2f;
constexpr float SecondChanceOdds = 0.5f;
constexpr float RescuedHealth = 20;
constexpr float CertainEscape = 100;

constexpr float MotionStep = 0.1f;
constexpr float MotionWait = 0.01f;
constexpr int MotionSteps = 10;

// Hiding and showing again restarts an effect object from its beginning.
void Restart(const std::vector<SceneObject*>& effects) {
    for (SceneObject* effect : effects) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void PlayAll(const std::vector<ParticleEffect*>& effects) {
    for (ParticleEffect* effect : effects)
        effect->Play();
}

// The magic part and the physical part of a blow, never below zero.
struct BlowParts {
    float magic;
    float physical;
};

// Each part stops at zero on its own, so spare armour does not eat into magic: attack 5 and magic
// 6 against armour 8 and barrier 2 give 0 physical and 4 magic.
BlowParts Blow(float attack, float magic, float armor, float barrier) {
    return {std::max(0.0f, magic - barrier), std::max(0.0f, attack - armor)};
}

// Half a unit one way in five steps and back in five more; the mover ends where it began.
Routine HitMotion(SceneObject& mover, float firstStep) {
    // The steps are relative to where the mover stands, with a wait before each of the ten.
    co_await Wait(MotionWait);
    for (int step = 1; step <= MotionSteps; ++step) {
        mover.position.y += step <= MotionSteps / 2 ? firstStep : -firstStep;
        if (step < MotionSteps) co_await Wait(MotionWait);
    }
}

}  // namespace

// Attack and EnyTurn only raise a flag; the motion starts here and the flag drops, so each strike
// moves its striker once. playerHit means that the player struck, dodged or not.
void Fight::OnFrame() {
    if (playerHit) {
        StartRoutine(PlayerHitAnim());
        playerHit = false;
    }
    if (enyHit) {
        StartRoutine(EnyHitAnim());
        enyHit = false;
    }
    if (!HasRune()) RuneBtn->interactable = false;
}

// The creature's numbers, FightPlaceId and previousLoc must be set beforehand, as this method only
// reads the first two and moves the player away from where he stood.
void Fight::StartFight() {
    TranslationObject = &FindTexts(scene());
    damageHistory->text.clear();
    if (isInFight) return;

    isInFight = true;
    FightUi->SetActive(true);
    FindInventory(scene()).isLimitedEq = true;
    UpdateUi();
    // Full health is taken before any blow, as the health bar is later divided by it: 30 left of
    // 40 fills 0.75.
    StartingMaxEnyHp = enyHP;
    EnyHealthBar->fillAmount = 1;

    const float firstStrike = platform().random.Value();
    SetButtons(false, false);
    // A draw of 0.7 lets the player begin; 0.5 or less gives the creature the first turn.
    StartRoutine(waitForAttack(firstStrike > 0.5f ? PlayerTurnNext : EnemyTurnNext));

    object().position = enyPlacesById[FightPlaceId]->position;
    SceneObject& fightPos = *scene().FindWithTag(tags::FightPosition);
    fightPos.position = playerPlaceById[FightPlaceId]->position;
    FindPlayerObject(scene()).position = fightPos.position;
}

void Fight::UpdateUi() {
    enyHPText->text = "HP: " + NumberText(enyHP);
    enyADText->text = "AD: " + NumberText(enyAD);
    enyMDText->text = "MD: " + NumberText(enyMD);
    enyArmorText->text = "Armor: " + NumberText(enyArmor);
    enyBarierText->text = "Barier: " + NumberText(enyBarier);
    enyDodgeText->text = "Dodge chance: " + NumberText(enyDodge) + "%";
}

// The numbers are refreshed first, so the last blow shows during the one-second pause.
Routine Fight::waitForAttack(int whatToDo) {
    UpdateUi();
    co_await Wait(1.0f);
    if (whatToDo == PlayerTurnNext) {
        // isRuneActive stays set until LeaveFight, so a rune can be switched on once per fight.
        SetButtons(true, !isRuneActive && HasRune());
    } else if (whatToDo == EnemyTurnNext) {
        EnyTurn();
    }
}

// The buttons go off first, so a second press cannot strike again before the next turn. Health is
// read anew because it may have changed since the last blow.
void Fight::Attack() {
    SetButtons(false, false);
    PlayerStats& player = FindPlayer(scene());
    wynHP = player.HP;
    if (!Dodges(enyDodge, blockAnimationEny, texts::EnemyDodged, EnemyTurnNext))
        LandPlayerBlow(player);
    playerHit = true;
    EnyHealthBar->fillAmount = enyHP / StartingMaxEnyHp;
    Restart(playerHitAni);
}

// True means the blow is over and the next turn is already started, so the caller must not start
// another. With a chance of 25 a draw up to and including 0.25 dodges.
bool Fight::Dodges(float dodgeChance, const std::vector<SceneObject*>& blockEffects, int textId,
                   int nextTurn) {
    if (platform().random.Value() > dodgeChance / 100) return false;
    Restart(blockEffects);
    PlayBlockSound();
    WriteEntry(Text(textId));
    StartRoutine(waitForAttack(nextTurn));
    return true;
}

// Reached only when the creature did not dodge, so a dodged blow uses up no rune.
void Fight::LandPlayerBlow(PlayerStats& player) {
    Random& random = platform().random;
    if (WinsOutright(random.Value())) {
        isRuneUsed = true;
        EndFight(true, false);
        return;
    }
    // A failed draw spends the rune too: only the first blow landed after switching it on can win
    // outright.
    if (RuneUsed == InstantVictoryRune && isRuneActive) isRuneUsed = true;

    const bool critical = random.Value() <= wynCritChance / 100;
    if (critical) PlayAll(enyCrit);
    float armor = enyArmor;
    float barrier = enyBarier;
    // Halves the local copies for this one blow; enyArmor and enyBarier keep their values. Attack
    // 12 against armour 10 lands 7 instead of 2.
    if (isRuneActive && RuneUsed == PiercingRune && !isRuneUsed) {
        armor *= PiercingFactor;
        barrier *= PiercingFactor;
        isRuneUsed = true;
    }
    const BlowParts parts = Blow(wynAD, wynMD, armor, barrier);
    // A critical blow doubles what is left after armour: attack 12 against armour 10 lands 2, so
    // 4, not 24 - 10.
    const float times = critical ? 2.0f : 1.0f;
    enyHP = enyHP - times * parts.magic - times * parts.physical;
    WriteBlow(critical ? texts::YourCriticalBlow : texts::YourBlow, times * parts.magic,
              times * parts.physical);
    // Rounded before the check for zero below, so the outcome is decided on the same number that
    // is shown.
    enyHP = RoundTwoDecimals(enyHP);

    player.HP = wynHP;
    PickHitSound();
    SFXsource->Play();

    if (wynHP <= 0) {
        DefeatCheck();
    } else if (enyHP <= 0) {
        EndFight(true, false);
    } else {
        StartRoutine(waitForAttack(EnemyTurnNext));
    }
}

// The boss is exempt, and a rune already spent does not count.
bool Fight::WinsOutright(float draw) const {
    return draw < InstantVictoryChance && RuneUsed == InstantVictoryRune && isRuneActive &&
           !isRuneUsed && EnyId != kBossId;
}

void Fight::EnyTurn() {
    PlayerStats& player = FindPlayer(scene());
    wynHP = player.HP;
    if (!Dodges(wynDodge, blockAnimationPlayer, texts::YouDodge, PlayerTurnNext))
        LandCreatureBlow(player);
    enyHit = true;
    EnyHealthBar->fillAmount = enyHP / StartingMaxEnyHp;
    Restart(enyHitAni);
}

void Fight::LandCreatureBlow(PlayerStats& player) {
    const BlowParts parts = Blow(enyAD, enyMD, wynArmor, wynBarier);
    wynHP = wynHP - parts.magic - parts.physical;
    const bool critical = platform().random.Value() <= enyCritChance / 100;
    if (critical) {
        PlayAll(playerCrit);
        // The same parts are taken a second time, which matches the doubled figures written to the
        // history.
        wynHP = wynHP - parts.magic - parts.physical;
    }
    const float times = critical ? 2.0f : 1.0f;
    WriteBlow(critical ? texts::EnemyCriticalBlow : texts::EnemyBlow, times * parts.magic,
              times * parts.physical);
    wynHP = RoundTwoDecimals(wynHP);
    player.HP = wynHP;
    PickHitSound();

    // Holds the single blow, not doubled for a critical one. From a blow of 10, rune 6 gives back
    // 2 and rune 2 gives back 20; after a critical one, which costs 20, rune 2 just evens out.
    const float landed = parts.magic + parts.physical;
    if (RuneUsed == LifeStealRune && isRuneActive) {
        wynHP = wynHP + LifeStealFactor * landed;
        player.HP = wynHP;
    } else if (RuneUsed == HealOnceRune && !isRuneUsed && isRuneActive) {
        isRuneUsed = true;
        wynHP = wynHP + HealOnceFactor * landed;
        player.HP = wynHP;
    }
    SFXsource->Play();

    // Decided after the healing, so a rune can save the player: 8 health less 10 is -2, and rune 2
    // lifts it to 18.
    if (enyHP <= 0) {
        EndFight(true, false);
    } else if (wynHP <= 0) {
        DefeatCheck();
    } else {
        // Surviving a landed blow spends rune 5, so it guards only against the first one landed
        // after it was switched on; a dodge leaves it ready.
        if (RuneUsed == SecondChanceRune && isRuneActive) isRuneUsed = true;
        StartRoutine(waitForAttack(PlayerTurnNext));
    }
}

// With rune 5 still unspent, a draw below 0.5 is a defeat with the shorter time passed on to Dead;
// otherwise the player gets 20 health and tries to escape.
void Fight::DefeatCheck() {
    if (RuneUsed == SecondChanceRune && isRuneActive && !isRuneUsed) {
        if (platform().random.Value() < SecondChanceOdds) {
            EndFight(false, true);
            return;
        }
        // Set before the call, as Escape compares its draw with wynEscape / 100.
        wynEscape = CertainEscape;
        wynHP = RescuedHealth;
        FindPlayer(scene()).HP = RescuedHealth;
        Escape();
        return;
    }
    EndFight(false, false);
}

Routine Fight::PlayerHitAnim() {
    return HitMotion(FindPlayerObject(scene()), MotionStep);
}

Routine Fight::EnyHitAnim() {
    return HitMotion(object(), -MotionStep);
}

void Fight::EndFight(bool alive, bool isTimeShorter) {
    // Read before LeaveFight, which clears isRuneActive.
    const bool teleports = RuneUsed == TeleportRune && isRuneActive;
    LeaveFight();
    if (alive) {
        // Goes first: it empties rewardList, which would wipe anything Reward had put there, and
        // its position is replaced by the teleport's.
        ReturnPlayer();
        enymieKilled->Get<enymieStats>()->Reward();
        if (teleports) {
            FindTimers(scene()).MoveToWorld(placeToTp);
            FindPlayerObject(scene()).position = placesForEachLand[placeToTp]->position;
        }
        rewards->SetActive(true);
        FightUi->SetActive(false);
    } else {
        FindPlayer(scene()).Dead(isTimeShorter);
    }
    RequestSave(scene());
}

// With a chance of 30 a draw below 0.3 gets away, without rewards; a failed try costs the player
// his turn.
void Fight::Escape() {
    SetButtons(false, false);
    if (platform().random.Value() < wynEscape / 100) {
        LeaveFight();
        ReturnPlayer();
        FightUi->SetActive(false);
        FindNotices(scene()).Tell(FadingNotices::Escaped);
        RequestSave(scene());
    } else {
        WriteEntry(Text(texts::EscapeFailed));
        FindNotices(scene()).Tell(FadingNotices::EscapeFailed);
        StartRoutine(waitForAttack(EnemyTurnNext));
    }
}

// Shared by every way out of a fight. Clearing both rune flags lets the rune be used again in the
// next one.
void Fight::LeaveFight() {
    // The creature's picture stands at the fight place only while it is fought: left there, it
    // would look like a creature in the world that no zone lets the player fight.
    object().Get<SpriteRenderer>()->sprite.clear();
    FindInventory(scene()).isLimitedEq = false;
    isInFight = false;
    isRuneActive = false;
    isRuneUsed = false;
}

void Fight::ReturnPlayer() {
    rewardList->text.clear();
    FindPlayerObject(scene()).position = previousLoc;
}

// Switching on a rune takes the player's turn. The teleport rune first opens its panel, and
// Teleport then activates it and passes the turn.
void Fight::UseRune() {
    SetButtons(false, false);
    wynHP = FindPlayer(scene()).HP;
    if (RuneUsed == TeleportRune) {
        TeleportPanel->SetActive(true);
    } else if (HasRune()) {
        isRuneActive = true;
        StartRoutine(waitForAttack(EnemyTurnNext));
    }
}

void Fight::Teleport(Dropdown* place) {
    isRuneActive = true;
    TeleportPanel->SetActive(false);
    // Only remembered here; the move happens in EndFight if the player wins. The dropdown's order
    // must match placesForEachLand, which this value indexes.
    placeToTp = place->value;
    StartRoutine(waitForAttack(EnemyTurnNext));
}

// Worn and used items add their rune ids together, so the sum can name no rune at all; such a
// fight is fought as one without a rune.
bool Fight::HasRune() const {
    // Runes 2 and 5 together make 7, which is outside 1 to 6.
    return RuneUsed >= TeleportRune && RuneUsed <= LifeStealRune;
}

void Fight::SetButtons(bool attackAndEscape, bool rune) {
    AttackBtn->interactable = attackAndEscape;
    EscapeBtn->interactable = attackAndEscape;
    RuneBtn->interactable = rune;
}

// Needs TranslationObject, which StartFight sets.
const std::string& Fight::Text(int textId) const {
    return TranslationObject->GetText(textId);
}

// Puts the newest blow on top of the history, with the magic figure before the physical one.
void Fight::WriteBlow(int captionId, float magic, float physical) {
    damageHistory->text = Text(captionId) + NumberText(magic) + Text(texts::PhysicalPart) +
                          NumberText(physical) + Text(texts::BlowEnd) + "\n\n" +
                          damageHistory->text;
}

void Fight::WriteEntry(const std::string& entry) {
    damageHistory->text = entry + "\n\n" + damageHistory->text;
}

// Only chooses the clip; the caller plays it. hitSounds must not be empty, as the pick is used as
// an index unchecked.
void Fight::PickHitSound() {
    const int pick = platform().random.Range(0, static_cast<int>(hitSounds.size()));
    SFXsource->clip = hitSounds[pick];
}

void Fight::PlayBlockSound() {
    // Hits and blocks share one source, so the clip is set anew before each Play.
    SFXsource->clip = blockSound;
    SFXsource->Play();
}

}  // namespace brivell
