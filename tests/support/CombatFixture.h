#pragma once

// The test world for fights, in English: the fight object with its whole display and a creature
// to fight, made here. Draws are scripted; time moves only through the frames a test runs.

#include <string>
#include <vector>

#include "GameFixture.h"
#include "combat/enymieStats.h"

namespace brivell::test {

// One fighter's values as the fight zone copies them.
struct Side {
    float hp = 100, ad = 0, md = 0, armor = 0, barrier = 0, dodge = 0, crit = 0;
};

class CombatFixture : public GameFixture {
protected:
    static constexpr int LandCount = kLandCount;  // tests/content has every land the map knows
    static constexpr Vec3 WorldSpot{3, 4, 0};     // where the player stands before a fight

    SceneObject& fightUi = *fight.FightUi;
    SceneObject& creatureObject = scene.Create("creature");
    enymieStats& creature = creatureObject.Add<enymieStats>();

    Button* attackButton = fight.AttackBtn;
    Button* escapeButton = fight.EscapeBtn;
    Button* runeButton = fight.RuneBtn;
    Dropdown* landChoice = fight.TeleportPanel->FindChild("Land")->Get<Dropdown>();
    std::vector<SceneObject*> landSpots = fight.placesForEachLand;

    // In English, with '.' between whole and fraction.
    CombatFixture() : GameFixture(kEnglish) {
        device.system.decimalSeparator = '.';
        NothingPending();
        player.maxHP = 1000;
        player.maxXP = 1e6f;
        playerObject.position = WorldSpot;
        scene.Begin();
    }

    // An item of the catalogue, named "pl<id>" / "en<id>".
    SceneObject& Prototype(int id) { return CatalogueItem(id).object(); }

    void Engage(const Side& eny, const Side& wyn, int rune = 0) {
        fight.enyHP = eny.hp;
        fight.enyAD = eny.ad;
        fight.enyMD = eny.md;
        fight.enyArmor = eny.armor;
        fight.enyBarier = eny.barrier;
        fight.enyDodge = eny.dodge;
        fight.enyCritChance = eny.crit;
        player.HP = wyn.hp;
        fight.wynHP = wyn.hp;
        fight.wynAD = wyn.ad;
        fight.wynMD = wyn.md;
        fight.wynArmor = wyn.armor;
        fight.wynBarier = wyn.barrier;
        fight.wynDodge = wyn.dodge;
        fight.wynCritChance = wyn.crit;
        fight.RuneUsed = rune;
        fight.FightPlaceId = 1;
        fight.enymieKilled = &creatureObject;
        fight.previousLoc = playerObject.position;
    }

    // Starts the fight with the first-strike draw and runs the one-second wait.
    void StartWithPlayerFirst() {
        device.random.Push(0.9f);
        fight.StartFight();
        Seconds(1.0f);
    }
    void StartWithCreatureFirst() {
        device.random.Push(0.1f);
        fight.StartFight();
    }

    void Seconds(float seconds) { scene.RunFrame(seconds); }

    // A tap on the attack button with the draws of the blow: dodge, the extra draw, critical,
    // the hit sound.
    void Strike(std::initializer_list<float> draws) {
        device.random.Push(draws);
        attackButton->Click();
    }

    bool ButtonsOn() const { return attackButton->interactable && escapeButton->interactable; }
    bool AnyButtonOn() const {
        return attackButton->interactable || escapeButton->interactable || runeButton->interactable;
    }

    double WaitLeft() {
        return timers.DK_dead.ticks / double(DateTime::TicksPerSecond) -
               device.clock.Now().ticks / double(DateTime::TicksPerSecond);
    }

    std::string History() const { return fight.damageHistory->text; }
};

}  // namespace brivell::test
