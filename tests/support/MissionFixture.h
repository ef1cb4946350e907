#pragma once

// The fight scene of CombatFixture with the missions' side of it as the game builds it: the
// eleven persons' panels with every offer, accept and claim button and thanking object, and the
// progress view; the gate and the button of the way behind it stand in for the last land's. The
// test world's counter and daily texts name their id ("T5" labels counter 5, "D3" daily mission
// 3; English is on).

#include <string>
#include <vector>

#include "CombatFixture.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"

namespace brivell::test {

class MissionFixture : public CombatFixture {
protected:
    std::vector<Button*>& accept = missions.AcceptButtons;  // of mission n at n - 1
    std::vector<Button*>& claim = missions.claimReward;
    Button& bossPlace = Child<Button>("bossPlace", fightUi);
    SceneObject& gate = scene.Create("gate");
    Button& stickBuy = Child<Button>("stickBuy", fightUi);
    SceneObject& dailyDone = *missions.DmissionDone;

    MissionFixture() {
        missions.missionsProgress.assign(kChainStarts.begin(), kChainStarts.end());
        missions.missionGoal.assign(kDailyMissions, 6);
        missions.BossPlaceButton = &bossPlace;
        missions.Brama = &gate;
        missions.stickBuyButton = &stickBuy;
    }

    void Frame() { scene.RunFrame(0.02f); }

    SceneObject& Offer(int mission) const { return *missions.MissionById[mission - 1]; }
    Button& Accept(int mission) const { return *accept[mission - 1]; }
    Button& Claim(int mission) const { return *claim[mission - 1]; }

    // Accepts the mission and lets the frame check see it.
    void Take(int mission) {
        Accept(mission).Click();
        Frame();
    }

    // One victory over the kind whose kill counter this is, as a creature's reward counts it.
    void Defeat(int counter, int times = 1) { missions.CountDeed(counter, times); }

    // An item prototype that counts for the counter when gained or held.
    void FindableItem(int id, int counter) {
        itemParameters& item = CatalogueItem(id);
        item.isGivingProgress = true;
        item.ProgressId = counter;
    }
};

}  // namespace brivell::test
