/*
 * Carries the game between the live components and a GameState. Find gathers the components once;
 * capture, check and apply then each walk the field table over them in record order. CheckFits has
 * to come before ApplyState, because applying reports no failure and writes into the running game
 * field by field.
 */
#include "persistence/SaveState.h"

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/RecordFields.h"
#include "persistence/SettingsSystem.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// The bag is drawn anew once the controller's position is back, before the current mission.
constexpr int kBagRedrawnAfter = 47;

}  // namespace

// Two tagged objects lead to the rest: settings, missions and timers sit on the controller, while
// the bag and the map hang on objects the settings point to. The result only refers to these
// components, so it must not outlive them.
std::optional<SavedParts> SavedParts::Find(const Scene& scene) {
    SceneObject* controller = scene.FindWithTag(tags::Controller);
    SceneObject* playerObject = scene.FindWithTag(tags::Player);
    if (controller == nullptr || playerObject == nullptr) return std::nullopt;
    auto* settings = controller->Get<SettingsSystem>();
    auto* player = playerObject->Get<PlayerStats>();
    auto* missions = controller->Get<MissionSystem>();
    auto* timers = controller->Get<TimeCountingSystem>();
    // The test of settings stands before those of its members, which are read only when it is not
    // null.
    if (settings == nullptr || player == nullptr || missions == nullptr || timers == nullptr ||
        settings->eq == nullptr || settings->MapSystem == nullptr) {
        return std::nullopt;
    }
    auto* inventory = settings->eq->Get<EqSystem>();
    auto* map = settings->MapSystem->Get<MapSizeSystem>();
    if (inventory == nullptr || map == nullptr) return std::nullopt;
    const SceneObject* fightObject = scene.FindWithTag(tags::FightObject);
    // Unlike the other parts, a missing fight does not fail the search; it is passed on as null.
    const Fight* fight = fightObject != nullptr ? fightObject->Get<Fight>() : nullptr;
    // The values fill SavedParts by position, so their order must follow its members.
    return SavedParts{*controller, *settings, *playerObject, *player, *inventory,
                      *missions,   *timers,   *map,          fight};
}

GameState CaptureState(const SavedParts& parts, Clock& clock) {
    GameState state;
    for (const RecordField& field : RecordFields())
        field.capture(parts, clock, state);
    return state;
}

std::optional<RecordError> CheckFits(const GameState& state, const SavedParts& parts,
                                     Clock& clock) {
    // The walk ends at the first misfit, so one call names one field even when several are wrong.
    for (const RecordField& field : RecordFields()) {
        if (const std::optional<std::string> why = field.fits(state, parts, clock)) {
            return RecordError{RecordFault::DoesNotFit, field.number,
                               "field " + std::to_string(field.number) + " (" +
                                   std::string(field.name) + ") " + *why};
        }
    }
    return std::nullopt;
}

void ApplyState(const GameState& state, SavedParts& parts, Clock& clock) {
    for (const RecordField& field : RecordFields()) {
        field.apply(state, parts, clock);
        // The bag's pictures follow its restored entries before any other part reads them.
        if (field.number == kBagRedrawnAfter) parts.inventory.UpdateItems();
    }
}

}  // namespace brivell
