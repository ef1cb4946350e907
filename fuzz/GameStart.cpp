/*
 * Builds a headless game on given preferences and drives it frame by frame with scripted input.
 * Play and Walk set the walking direction and advance the clock before each frame runs, and State
 * and Record then capture what the scene holds.
 */
#include "GameStart.h"

#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"

namespace brivell::fuzz {

namespace {

const Content& DefaultContent() {
    // Loaded on the first call and shared by each later Game.
    static const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    return content;
}

}  // namespace

Game::Game(const MemoryPrefs& prefs) : device_(std::make_unique<HeadlessPlatform>()) {
    // The preferences go in before MakeGame receives the platform, so the start can read them.
    device_->prefs = prefs;
    scene_ = MakeGame(device_->platform(), DefaultContent());
}

GameState Game::State() {
    return CaptureState(*SavedParts::Find(*scene_), device_->clock);
}

std::string Game::Record() {
    return WriteRecord(State());
}

void Game::Play(int frames) {
    const Vec3 walks[] = {{1, 0, 0}, {0, -1, 0}, {-1, 1, 0}, {0, 0, 0}};
    for (int frame = 0; frame < frames; ++frame) {
        // Each direction lasts eight frames: frames 0 to 7 walk right, 24 to 31 stand still, and
        // 32 begins again.
        device_->input.walkDirection = walks[(frame / 8) % 4];
        if (frame % 5 == 0) PressAction(*scene_);
        device_->clock.Advance(0.1);
        scene_->RunFrame(0.1f);
    }
}

void Game::Walk(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // The sideways step alternates while the upward one stays.
        device_->input.walkDirection = {frame % 2 == 0 ? 1.0f : -1.0f, 1, 0};
        device_->clock.Advance(Scene::PhysicsStep);
        scene_->RunFrame(Scene::PhysicsStep);
    }
    device_->input.walkDirection = {};
}

MemoryPrefs PrefsWithRecord(std::string_view record) {
    MemoryPrefs prefs;
    prefs.SetInt("freshStart", 1);
    prefs.SetInt("languageChoosen", 1);
    prefs.SetStringAndInt("mainSave", record, "saveLocated", 1);
    return prefs;
}

}  // namespace brivell::fuzz
