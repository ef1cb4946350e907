// A logic frame of the whole default scene, while the player walks and while he fights.

#include <benchmark/benchmark.h>

#include "combat/Fight.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "player/PlayerStats.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The earthworm, the default world's first creature, by its content tag.
constexpr std::string_view kEarthworm = "dzdzownica";

struct Game {
    HeadlessPlatform device;
    std::unique_ptr<Scene> scene = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    SceneObject& player = FindPlayerObject(*scene);
    Fight& fight = FindFight(*scene);

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->RunFrame(kFrame);
    }
};

void BM_LogicFrameWalking(benchmark::State& state) {
    Game game;
    int frame = 0;
    for (auto _ : state) {
        // Back and forth along the village street, through the zones beside it.
        const bool east = (frame++ / 240) % 2 == 0;
        game.device.input.walkDirection = {east ? 1.0f : -1.0f, 0, 0};
        game.scene->RunFrame(kFrame);
    }
}
BENCHMARK(BM_LogicFrameWalking);

void BM_LogicFrameFighting(benchmark::State& state) {
    Game game;
    // Into the first earthworm's zone, and a fight that neither side can end.
    game.player.position = game.scene->FindWithTag(kEarthworm)->position;
    game.Frames(3);
    game.scene->FindWithTag(tags::ActionButton)->Get<Button>()->Click();
    game.Frames(1);
    auto& stats = *game.player.Get<PlayerStats>();
    stats.HP = stats.maxHP = 1e9f;
    game.fight.enyHP = 1e9f;
    for (auto _ : state) {
        if (game.fight.AttackBtn->interactable) game.fight.AttackBtn->Click();
        game.scene->RunFrame(kFrame);
    }
    if (!game.fight.isInFight) state.SkipWithError("the fight ended");
}
BENCHMARK(BM_LogicFrameFighting);

void BM_MakeGame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessPlatform device;
        benchmark::DoNotOptimize(MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT));
    }
}
BENCHMARK(BM_MakeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brivell
