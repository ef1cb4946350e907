#pragma once

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// Settings, save requests and application commands.
class SettingsSystem : public ComponentOf<SettingsSystem> {
public:
    int languageId = 0;  // 0 Polish, 1 English
    SceneObject* eq = nullptr;
    SceneObject* MapSystem = nullptr;

    // Rebuilds the whole save record and stores it.
    void SaveGame();
    // Saves, then leaves the game.
    void QuitGame();
};

}  // namespace brivell
