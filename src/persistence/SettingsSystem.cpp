#include "persistence/SettingsSystem.h"

namespace brivell {

// The save record arrives with the persistence work; until then a save request stores nothing.
void SettingsSystem::SaveGame() {}

}  // namespace brivell
