#pragma once

#include <string>
#include <string_view>

namespace brivell {

class Camera;
class Scene;

// What the canvas shows, told in JSON, for the browser test and for anyone looking into the page
// from its console (brivell_inspect). Positions are canvas pixels of the 720 x 1280 portrait.
// - "Canvas/PanelButtons/panel_bag", a path of the scene: {"found", "shown", "x", "y", "w", "h"},
//   with "text" for a label and "sprite" for an image.
// - "#dzdzownica", a tag: the nearest shown object with it, {"found", "x", "y"} where it is drawn.
// - "player": {"x", "y"} where the player is drawn and {"worldX", "worldY"} where he stands.
std::string Inspect(const Scene& scene, const Camera& camera, std::string_view query);

}  // namespace brivell
