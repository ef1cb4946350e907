#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class MissionSystem;
class SceneObject;

// The personal part of the missions view: its caption and its cancel button while a mission is
// accepted, and in their place a line saying that none is, once it has been claimed or
// abandoned, so that the view never offers to abandon a mission that is over. On the part, so it
// follows only while the view is open; Follow also runs as the view opens.
class AcceptedMissionPart : public ComponentOf<AcceptedMissionPart> {
public:
    std::vector<SceneObject*> whileAccepted;
    SceneObject* none = nullptr;

    void OnFrame() override { Follow(); }
    void Follow();

private:
    const MissionSystem* missions_ = nullptr;
};

}  // namespace brivell
