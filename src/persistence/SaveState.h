#pragma once

// The save record's values taken from the live components, checked against them, and put back.

#include <optional>

#include "persistence/SaveRecord.h"

namespace brivell {

class Clock;
class EqSystem;
class Fight;
class MapSizeSystem;
class MissionSystem;
class PlayerStats;
class Scene;
class SceneObject;
class SettingsSystem;
class TimeCountingSystem;

// The components the record is made of.
struct SavedParts {
    SceneObject& controller;
    SettingsSystem& settings;
    SceneObject& playerObject;
    PlayerStats& player;
    EqSystem& inventory;  // the settings' `eq`
    MissionSystem& missions;
    TimeCountingSystem& timers;
    MapSizeSystem& map;  // the settings' `MapSystem`
    const Fight* fight;  // null in a scene without a fight object: no fight runs there

    // Null when the scene lacks one of them (the small scenes of tests have no game to save).
    static std::optional<SavedParts> Find(const Scene& scene);
};

GameState CaptureState(const SavedParts& parts, Clock& clock);

// Whether the live game can take every value and a rule of the game could have made it: no list
// longer than its array, no value that would index past one, every date-time decodable, no two
// items at one bag place, no done mark without an accepted mission (the table of fields says
// what each may hold). The first value that does not fit is named.
std::optional<RecordError> CheckFits(const GameState& state, const SavedParts& parts, Clock& clock);

// Puts every value back in record order, redrawing the bag after the controller's position. The
// state must have passed CheckFits. An entry whose item has no prototype leaves its place empty.
void ApplyState(const GameState& state, SavedParts& parts, Clock& clock);

}  // namespace brivell
