#pragma once

// The fight scene of CombatFixture with the missions' side of it: the eleven persons' panels
// with every offer, accept and claim button and thanking object, the gate with the button of
// the way behind it, the walking stick's buy button and the progress view. The test world's
// counter and daily texts name their id ("T5" labels counter 5, "D3" daily mission 3; English is
// on).

#include <string>
#include <vector>

#include "CombatFixture.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"

namespace brivell::test {

class MissionFixture : public CombatFixture {
protected:
    std::vector<Button*> accept;  // of mission n at n - 1
    std::vector<Button*> claim;
    Button& bossPlace = Child<Button>("bossPlace", fightUi);
    SceneObject& gate = scene.Create("gate");
    Button& stickBuy = Child<Button>("stickBuy", fightUi);
    SceneObject& dailyDone = Hidden("dailyDone");

    MissionFixture() {
        missions.missionsProgress.assign(kChainStarts.begin(), kChainStarts.end());
        missions.missionGoal.assign(kDailyMissions, 6);
        BuildPanels();
        BuildProgressView();
        missions.BossPlaceButton = &bossPlace;
        missions.Brama = &gate;
        missions.stickBuyButton = &stickBuy;
        missions.DmissionDone = &dailyDone;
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
    void Defeat(int counter, int times = 1) { missions.progress[counter] += times; }

    // An item prototype that counts for the counter when gained or held.
    void FindableItem(int id, int counter) {
        itemParameters& item = CatalogueItem(eq, catalogue, id);
        item.isGivingProgress = true;
        item.ProgressId = counter;
    }

private:
    void BuildPanels() {
        SceneObject& ui = scene.Create("missionUi");
        for (int person = 0; person < kPersons; ++person) {
            SceneObject& panel = Hidden("person" + NumberText(person), &ui);
            missions.PersonalMissions.push_back(&panel);
            missions.thanking.push_back(&Hidden("thanks", &panel));
            for (int n = kChainStarts[person]; n < kChainLimits[person]; ++n) {
                SceneObject& offer = Hidden("offer" + NumberText(n), &panel);
                missions.MissionById.push_back(&offer);
                accept.push_back(&Child<Button>("accept", offer));
                accept.back()->onClick.Bind(missions, &MissionSystem::StartMIssion, n);
                claim.push_back(&Child<Button>("claim", offer));
                claim.back()->onClick.Bind(missions, &MissionSystem::FinishMission, n);
            }
        }
        missions.AcceptButtons = accept;
        missions.claimReward = claim;
    }

    void BuildProgressView() {
        SceneObject& personal = Hidden("progressPanel");
        SceneObject& daily = Hidden("dailyPanel");
        missions.progressPanel = &personal;
        missions.DMissionProgressPanel = &daily;
        missions.progressText = &Child<TextLabel>("progress", personal);
        missions.DProgressText = &Child<TextLabel>("daily", daily);
        missions.rewardText = &Child<TextLabel>("reward", daily);
    }
};

}  // namespace brivell::test
