#include "persistence/SettingsSystem.h"

#include "platform/Services.h"

namespace brivell {

// The save record arrives with the persistence work; until then a save request stores nothing.
void SettingsSystem::SaveGame() {}

void SettingsSystem::QuitGame() {
    SaveGame();
    platform().system.Quit();
}

}  // namespace brivell
