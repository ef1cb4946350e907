// What drawing only on change costs the logic: asking the whole default scene what changed on the
// screen, after a frame in which nothing did and after one of walking.

#include <benchmark/benchmark.h>

#include "platform/Headless.h"
#include "scene/MakeGame.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    HeadlessPlatform device;
    std::unique_ptr<Scene> scene = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);

    Game() {
        scene->RunFrame(kFrame);
        scene->TakeVisibleChange();
    }
};

void BM_TakeVisibleChangeStill(benchmark::State& state) {
    Game game;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.scene->TakeVisibleChange());
}
BENCHMARK(BM_TakeVisibleChangeStill);

void BM_LogicFrameAndTakeVisibleChangeWalking(benchmark::State& state) {
    Game game;
    int frame = 0;
    for (auto _ : state) {
        const bool east = (frame++ / 240) % 2 == 0;
        game.device.input.walkDirection = {east ? 1.0f : -1.0f, 0, 0};
        game.scene->RunFrame(kFrame);
        benchmark::DoNotOptimize(game.scene->TakeVisibleChange());
    }
}
BENCHMARK(BM_LogicFrameAndTakeVisibleChangeWalking);

}  // namespace
}  // namespace brivell
