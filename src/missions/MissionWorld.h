#pragma once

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
    std::vector<SceneObject*> marks;          // by person; null for a person not in the world
    std::vector<NPC_spawner*> missionPlaces;  // each on a hidden object until its mission

    void OnFrame() override;

private:
    bool HasSomethingWaiting(int person) const;

    const MissionSystem* missions_ = nullptr;
};

}  // namespace brivell
