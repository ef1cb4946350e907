#pragma once

// The canvas's shape for a window: it keeps its width of 720 and takes the window's height, from
// the 1280 of a 16:9 portrait screen to the 1680 of a 21:9 one. A wider window keeps 1280, with
// bands beside the canvas; a taller one keeps 1680, with bands above and below it.

#include "shell/GameIds.h"

namespace brivell {

inline constexpr int kCanvasWidth = 720;
// As the interface is laid out.
inline constexpr int kShortestCanvas = static_cast<int>(playfield::CanvasHeight);
inline constexpr int kTallestCanvas = 1680;

// The canvas's height for a window (or its drawable) of that size in pixels.
int CanvasHeightFor(int windowWidth, int windowHeight);

}  // namespace brivell
