#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

class MissionSystem;
class NPC_spawner;
class SceneObject;

// The missions' side of the lands. A person with an offer or a reward to claim carries a mark over
// the head, an offer that waits for the mission under way faded; the creatures and used-up deeds
// that a mission asks for come from spawners that wait, hidden, until their mission is accepted
// (once shown, a spawner starts under its mission and keeps the place stocked from then on).
class MissionWorld : public ComponentOf<MissionWorld> {
public:
    // by person, each with a sprite renderer; null for a person not in the world
    std::vector<SceneObject*> marks;
    std::string offerMark;   // the sprite over a person with an offer
    std::string rewardMark;  // over the person whose accepted mission is done
    Color laterTint;  // of an offer that cannot be accepted before the mission under way ends
    std::vector<NPC_spawner*> missionPlaces;  // each on a hidden object until its mission

    void OnFrame() override;

private:
    enum class Waiting { Nothing, Offer, OfferLater, Reward };
    Waiting WaitingAt(int person) const;

    const MissionSystem* missions_ = nullptr;
};

}  // namespace brivell
