#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

class Button;
class Dropdown;
class Image;
class ParticleEffect;
class PlayerStats;
class SceneObject;
class SoundSource;
class TextLabel;
class TranslationSystem;

// The duel between the player and one creature, on the fight object (tags::FightObject). The
// fight zone copies both sides' statistics into the eny and wyn fields and calls StartFight; the
// two then strike in turn, one second apart.
class Fight : public ComponentOf<Fight> {
public:
    int FightPlaceId = 0;
    std::vector<SceneObject*> enyPlacesById;    // where the fight object stands, per fight place
    std::vector<SceneObject*> playerPlaceById;  // where the player stands, per fight place
    float enyHP = 0, wynHP = 0;
    float enyAD = 0, wynAD = 0;
    float enyMD = 0, wynMD = 0;
    float enyArmor = 0, wynArmor = 0;
    float enyBarier = 0, wynBarier = 0;
    float enyDodge = 0, wynDodge = 0;
    float wynEscape = 0;
    float wynCritChance = 0;
    float enyCritChance = 0;
    bool isRuneActive = false;
    bool isRuneUsed = false;  // a single-use rune effect has been spent
    int RuneUsed = 0;         // rune id of this fight, 0 for none
    SceneObject* FightUi = nullptr;
    Vec3 previousLoc;                     // where the player stood before the fight
    SceneObject* enymieKilled = nullptr;  // the creature being fought
    Image* EnyHealthBar = nullptr;
    TextLabel* enyHPText = nullptr;
    TextLabel* enyADText = nullptr;
    TextLabel* enyMDText = nullptr;
    TextLabel* enyArmorText = nullptr;
    TextLabel* enyBarierText = nullptr;
    TextLabel* enyDodgeText = nullptr;
    SceneObject* rewards = nullptr;
    TextLabel* rewardList = nullptr;
    TextLabel* damageHistory = nullptr;  // newest entry first
    Button* AttackBtn = nullptr;
    Button* EscapeBtn = nullptr;
    Button* RuneBtn = nullptr;
    bool isInFight = false;
    std::vector<SceneObject*> enyHitAni;
    std::vector<SceneObject*> playerHitAni;

private:
    bool playerHit = false;  // motion requests, taken up by the next frame tick
    bool enyHit = false;

public:
    std::vector<ParticleEffect*> enyCrit;
    std::vector<ParticleEffect*> playerCrit;
    std::vector<std::string> hitSounds;
    SoundSource* SFXsource = nullptr;
    std::vector<SceneObject*> blockAnimationEny;
    std::vector<SceneObject*> blockAnimationPlayer;
    std::string blockSound;
    int EnyId = 0;
    SceneObject* TeleportPanel = nullptr;
    int placeToTp = 0;  // the land chosen with rune 1
    std::vector<SceneObject*> placesForEachLand;

private:
    float StartingMaxEnyHp = 0;
    TranslationSystem* TranslationObject = nullptr;

public:
    void OnFrame() override;

    // Turns.
    void StartFight();
    void UpdateUi();
    void Attack();
    void EnyTurn();
    Routine waitForAttack(int whatToDo);
    Routine PlayerHitAnim();
    Routine EnyHitAnim();

    // Endings and the rune.
    void EndFight(bool alive, bool isTimeShorter);
    void Escape();
    void UseRune();
    void Teleport(Dropdown* place);

private:
    // Rolls the defender's dodge. A dodge restarts the block effects, sounds the block, writes
    // its entry and hands the turn on; the blow then does nothing more.
    bool Dodges(float dodgeChance, const std::vector<SceneObject*>& blockEffects, int textId,
                int nextTurn);
    void LandPlayerBlow(PlayerStats& player);
    void LandCreatureBlow(PlayerStats& player);
    // Rune 3's instant victory, decided by the extra draw of every landed player blow.
    bool WinsOutright(float draw) const;
    void DefeatCheck();
    // Every ending frees the limited items and leaves the fight idle, its rune neither active
    // nor spent, so that the next fight offers the rune again.
    void LeaveFight();
    // Back where the player stood before the fight, with an empty reward list.
    void ReturnPlayer();
    bool HasRune() const;
    void SetButtons(bool attackAndEscape, bool rune);
    const std::string& Text(int textId) const;
    void WriteBlow(int captionId, float magic, float physical);
    void WriteEntry(const std::string& entry);
    void PickHitSound();
    void PlayBlockSound();
};

}  // namespace brivell
