#pragma once

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// Tells the player, once each, what the device's storage did: that progress is not being kept
// (writes do not reach storage: a full disk, a read-only folder; the game plays on from memory)
// and that the stored settings and save could not be read and were kept aside.
class StorageNotices : public ComponentOf<StorageNotices> {
public:
    SceneObject* progressNotKept = nullptr;
    SceneObject* settingsKeptAside = nullptr;

    void OnStart() override;
    void OnFrame() override;

private:
    bool toldProgressNotKept_ = false;
};

}  // namespace brivell
