#include "world/TravelPreparations.h"

#include "platform/Scene.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

void TravelPreparations::Travel() {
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
