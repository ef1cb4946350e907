#pragma once

// The whole game on the default content, started headless on given preferences as the desktop
// starts it, for the targets that feed it stored or imported text.

#include <memory>
#include <string>

#include "persistence/SaveRecord.h"
#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell::fuzz {

class Game {
public:
    // Starts on a copy of the preferences.
    explicit Game(const MemoryPrefs& prefs);

    HeadlessPlatform& device() { return *device_; }
    Scene& scene() { return *scene_; }
    // The game as a save record holds it, as it stands now; Record() writes that out.
    GameState State();
    std::string Record();
    // Some seconds of play: walking, the action key, a fight's blows.
    void Play(int frames);
    // Frames of walking only, no fight begun: what any start plays first. Each is one physics
    // step long, the shortest frame there is, which still runs every component once.
    void Walk(int frames);

private:
    std::unique_ptr<HeadlessPlatform> device_;
    std::unique_ptr<Scene> scene_;
};

// Preferences of a game played before: the settings of a later start, and the record.
MemoryPrefs PrefsWithRecord(std::string_view record);

}  // namespace brivell::fuzz
