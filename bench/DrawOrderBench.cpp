// The world's sprites put in their drawing order, as the front end does every drawn frame: the
// default scene's shown sprites, in hierarchy order, sorted by DrawnBefore.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/render/DrawOrder.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/MakeGame.h"

namespace brivell {
namespace {

// What the front end collects: the shown objects outside the interface that carry a sprite.
void Collect(const SceneObject& object, std::vector<WorldSprite>& out) {
    if (!object.activeSelf() || object.Get<UiRect>() != nullptr) return;
    if (const auto* sprite = object.Get<SpriteRenderer>(); sprite != nullptr)
        out.push_back({sprite, &object, out.size()});
    for (const SceneObject* child : object.children())
        Collect(*child, out);
}

void BM_SortWorldSprites(benchmark::State& state) {
    HeadlessPlatform device;
    const auto scene = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    scene->RunFrame(1.0f / 60);
    std::vector<WorldSprite> collected;
    for (const SceneObject* root : scene->roots())
        Collect(*root, collected);
    std::vector<WorldSprite> sprites(collected.size(), collected.front());
    for (auto _ : state) {
        std::copy(collected.begin(), collected.end(), sprites.begin());
        std::sort(sprites.begin(), sprites.end(), DrawnBefore);
        benchmark::DoNotOptimize(sprites.data());
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_SortWorldSprites);

}  // namespace
}  // namespace brivell
