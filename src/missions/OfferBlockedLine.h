#pragma once

#include "platform/Component.h"

namespace brivell {

class MissionSystem;
class SceneObject;

// The line under an offer that says why it cannot be accepted now: another mission is under
// way. On the offer, so it ticks only while the offer is shown; the accept button itself stays as
// the missions' frame check leaves it, and a tap on it says nothing.
class OfferBlockedLine : public ComponentOf<OfferBlockedLine> {
public:
    int mission = 0;  // the offer's mission number
    SceneObject* line = nullptr;

    void OnFrame() override;

private:
    const MissionSystem* missions_ = nullptr;
};

}  // namespace brivell
