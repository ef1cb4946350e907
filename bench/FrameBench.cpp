// A frame of the engine alone: a few hundred objects with labels, routines and zones, the shape of
// the game's scene without its rules. Later cases measure the game's own scene.

#include <benchmark/benchmark.h>

#include "platform/Collider2D.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace brivell {
namespace {

// Rewrites its label every frame, as the game's displays do.
class Ticker : public ComponentOf<Ticker> {
public:
    TextLabel* label = nullptr;
    int count = 0;
    void OnFrame() override { label->text = NumberText(++count); }
};

class Blinker : public ComponentOf<Blinker> {
public:
    Image* image = nullptr;
    void OnStart() override { StartRoutine(Blink()); }
    Routine Blink() {
        for (;;) {
            image->color.a = 1;
            co_await Wait(0.2f);
            image->color.a = 0.5f;
            co_await Wait(0.2f);
        }
    }
};

struct BenchScene {
    HeadlessPlatform device;
    Scene scene{device.platform()};
    SceneObject* player = nullptr;

    explicit BenchScene(int objects) {
        player = &scene.Create("player");
        player->Add<Collider2D>();
        SceneObject& canvas = scene.Create("canvas");
        for (int i = 0; i < objects; ++i) {
            SceneObject& zone = scene.Create("zone");
            zone.position = {static_cast<float>(i % 20) * 3, static_cast<float>(i / 20) * 3, 0};
            auto& area = zone.Add<Collider2D>();
            area.isTrigger = true;
            area.shape = Collider2D::Shape::Circle;
            SceneObject& widget = scene.Create("label", "", &canvas);
            auto& ticker = widget.Add<Ticker>();
            ticker.label = &widget.Add<TextLabel>();
            auto& blinker = widget.Add<Blinker>();
            blinker.image = &widget.Add<Image>();
        }
        scene.Begin();
    }
};

void BM_EngineFrame(benchmark::State& state) {
    BenchScene bench(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // The player walks through the zones, so they are entered and left.
        x += 0.05f;
        if (x > 60) x = 0;
        bench.player->position = {x, 1.5f, 0};
        bench.scene.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(300);

}  // namespace
}  // namespace brivell
