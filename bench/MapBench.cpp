// The map and bestiary rebuild of the default scene: a physics tick where nothing it reads has
// changed, and one where an item has just become known.

#include <benchmark/benchmark.h>

#include "platform/Headless.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"

namespace brivell {
namespace {

struct MapGame {
    HeadlessPlatform device;
    std::unique_ptr<Scene> scene = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    MapSizeSystem& map = FindMap(*scene);

    MapGame() { scene->RunFrame(Scene::PhysicsStep); }
};

void BM_MapRefreshUnchanged(benchmark::State& state) {
    MapGame game;
    for (auto _ : state)
        game.map.RefreshMapData();
}
BENCHMARK(BM_MapRefreshUnchanged);

void BM_MapRefreshAfterANewItem(benchmark::State& state) {
    MapGame game;
    int& mark = game.map.knownItems[0];
    for (auto _ : state) {
        mark = 1 - mark;
        game.map.RefreshMapData();
    }
}
BENCHMARK(BM_MapRefreshAfterANewItem);

}  // namespace
}  // namespace brivell
