#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// Fills an area with copies of a creature over time: some at once, then one more every
// TimeBetweenSpawns seconds while the count of its kind is at most maxNpcs.
class NPC_spawner : public ComponentOf<NPC_spawner> {
public:
    std::vector<SceneObject*> spawnPoints;
    SceneObject* objToSpawn = nullptr;  // a template; its tag counts the copies
    float TimeBetweenSpawns = 0;
    int StartSpawn = 0;
    int maxNpcs = 0;
    bool ShouldSpawnImidietly = true;
    int spawnIfMIssionId = 0;
    SceneObject* ButtonToActive = nullptr;

    void OnStart() override;
    void StartSpawning();

private:
    Routine Spawning();
    void PlaceCopy();
    bool IsFree(const SceneObject& point) const;
};

}  // namespace brivell
