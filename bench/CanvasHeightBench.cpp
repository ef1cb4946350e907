// What a taller screen costs: refitting the default scene's whole interface to a new canvas height
// (only when the window's shape changes), and a walking frame drawn headless with SDL's software
// renderer on the canvas of each phone shape.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/render/FrontEnd.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/MakeGame.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_FitTheInterfaceToANewHeight(benchmark::State& state) {
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    SceneObject& canvas = *game->FindByPath("Canvas");
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        FitCanvas(canvas, tall ? 1558.0f : 1280.0f);
    }
}
BENCHMARK(BM_FitTheInterfaceToANewHeight)->Unit(benchmark::kMicrosecond);

// The argument is the canvas's height; the window is the canvas pixel for pixel.
void BM_WalkingFrameDrawn(benchmark::State& state) {
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    FrontEnd frontEnd(true, BRIVELL_SOURCE_CONTENT, false, RendererKind::Auto, nullptr, nullptr,
                      {720, static_cast<int>(state.range(0))});
    game->FindByPath("Canvas/LanguagePicker")->SetActive(false);
    game->FindByPath("Canvas/NotificationsNotice")->SetActive(false);
    int frame = 0;
    for (auto _ : state) {
        const bool east = (frame++ / 240) % 2 == 0;
        device.input.walkDirection = {east ? 1.0f : -1.0f, 0, 0};
        game->RunFrame(kFrame);
        frontEnd.Draw(*game);
    }
}
BENCHMARK(BM_WalkingFrameDrawn)->Arg(1280)->Arg(1558)->Arg(1680)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brivell
