#include "app/render/CanvasShape.h"

#include <algorithm>
#include <cmath>

namespace brivell {

int CanvasHeightFor(int windowWidth, int windowHeight) {
    // A window not yet shown or folded away has no shape to follow.
    if (windowWidth <= 0 || windowHeight <= 0) return kShortestCanvas;
    const double height =
        std::round(static_cast<double>(kCanvasWidth) * windowHeight / windowWidth);
    return static_cast<int>(std::clamp<double>(height, kShortestCanvas, kTallestCanvas));
}

}  // namespace brivell
