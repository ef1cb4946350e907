#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class MissionSystem;
class NPC_spawner;
class SceneObject;

// The missions' side of the lands. A person with an offer to accept or a reward to claim
// carries a mark over the head; the creatures and used-up deeds that a mission asks for come
// from spawners that wait, hidden, until their mission is accepted (once shown, a spawner
// starts under its mission and keeps the place stocked from then on).
class MissionWorld : public ComponentOf<MissionWorld> {
public:
    // by person, each with a sprite renderer; null for a person not in the world
    std::vector<SceneObject*> marks;
    std::string offerMark;                    // the sprite over a person with an offer to accept
    std::string rewardMark;                   // over the person whose accepted mission is done
    std::vector<NPC_spawner*> missionPlaces;  // each on a hidden object until its mission

    void OnFrame() override;

private:
    enum class Waiting { Nothing, Offer, Reward };
    Waiting WaitingAt(int person) const;

    const MissionSystem* missions_ = nullptr;
};

}  // namespace brivell
