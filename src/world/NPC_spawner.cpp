#include "world/NPC_spawner.h"

#include <algorithm>

#include "combat/enymieStats.h"
#include "missions/MissionSystem.h"
#include "platform/Scene.h"
#include "shell/Lookups.h"
#include "world/OnTriggerAction.h"

namespace brivell {

void NPC_spawner::OnStart() {
    if (ShouldSpawnImidietly) StartSpawning();
    // Only a spawner with a sign to show waits for a mission. Any number can come in a loaded
    // record, so no mission number could mark one that waits for none.
    if (ButtonToActive == nullptr) return;
    const MissionSystem& missions = FindMissions(scene());
    if (missions.currentMissionId == spawnIfMIssionId) {
        StartSpawning();
        ButtonToActive->SetActive(true);
    }
}

void NPC_spawner::StartSpawning() {
    for (int i = 0; i < StartSpawn; ++i)
        PlaceCopy();
    StartRoutine(Spawning());
}

Routine NPC_spawner::Spawning() {
    for (;;) {
        co_await Wait(TimeBetweenSpawns);
        const auto count = static_cast<int>(scene().FindAllWithTag(objToSpawn->tag).size());
        if (count <= maxNpcs) PlaceCopy();
    }
}

void NPC_spawner::PlaceCopy() {
    // The random search ends only when a point is free; with every point taken it would never
    // end, so then nothing is placed this time.
    const bool anyFree = std::any_of(spawnPoints.begin(), spawnPoints.end(),
                                     [this](const SceneObject* p) { return IsFree(*p); });
    if (!anyFree) return;
    for (;;) {
        const int index = platform().random.Range(0, static_cast<int>(spawnPoints.size()));
        SceneObject& point = *spawnPoints[index];
        if (!IsFree(point)) continue;
        SceneObject& copy = scene().Instantiate(*objToSpawn, point);
        copy.position = point.position;
        return;
    }
}

// A point is taken by a creature, or by a deed's spot that a spawner keeps stocked (a fallen tree
// that comes back): both have a zone, and two zones on one point would share every press.
bool NPC_spawner::IsFree(const SceneObject& point) const {
    if (point.Get<enymieStats>() != nullptr || point.Get<OnTriggerAction>() != nullptr)
        return false;
    for (const SceneObject* child : point.children()) {
        if (child->IsActive() && !child->IsDestroyed() && !IsFree(*child)) return false;
    }
    return true;
}

}  // namespace brivell
