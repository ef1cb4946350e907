#pragma once

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// The journey confirmation panel: holds the prepared journey until the player confirms it.
class TravelPreparations : public ComponentOf<TravelPreparations> {
public:
    int TravelTime = 0;  // seconds, already scaled by the player's speed
    int NewWorldId = 0;
    SceneObject* travelDest = nullptr;

    // Bound to the confirm button: the journey starts and the new land becomes current; nothing
    // happens while a fight runs.
    void Travel();
    void PrepareTravel(int time, int worldId, SceneObject* travelDestination);
};

}  // namespace brivell
