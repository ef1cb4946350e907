#include "world/TravelPreparations.h"

#include "combat/Fight.h"
#include "platform/Scene.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

// The confirmation stays open when the player walks off the road, also into a fight. A journey
// confirmed then does not start: the fight's end would put him back where he stood before it,
// outside the land the journey made current, where he could not walk any more.
void TravelPreparations::Travel() {
    if (FindFight(scene()).isInFight) return;
    TimeCountingSystem& timers = FindTimers(scene());
    timers.Travel(travelDest, TravelTime);
    timers.MoveToWorld(NewWorldId);
}

void TravelPreparations::PrepareTravel(int time, int worldId, SceneObject* travelDestination) {
    TravelTime = time;
    NewWorldId = worldId;
    travelDest = travelDestination;
}

}  // namespace brivell
