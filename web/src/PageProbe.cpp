/*
 * Answers a text query about the running scene with one JSON object. The query is "player", a tag
 * after '#', or else an object's path. Tags and the player give the point where the camera draws
 * them, while a path gives the object's area on the canvas.
 */
#include "PageProbe.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/render/Camera.h"
#include "app/render/HitTest.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

using nlohmann::json;

// An inactive object that is found is told by "shown" being false. "text" and "sprite" are there
// only when the object has a label or an image.
json AtPath(const Scene& scene, std::string_view path) {
    const SceneObject* object = scene.FindByPath(path);
    if (object == nullptr) return {{"found", false}};
    const CanvasRect area = CanvasAreaOf(*object);
    json out = {{"found", true}, {"shown", object->IsActive()},
                {"x", area.x},   {"y", area.y},
                {"w", area.w},   {"h", area.h}};
    if (const TextLabel* label = object->Get<TextLabel>()) out["text"] = label->text;
    if (const Image* image = object->Get<Image>()) out["sprite"] = image->sprite;
    return out;
}

json DrawnAt(const Camera& camera, Vec3 position) {
    return {{"x", camera.CanvasX(position.x)}, {"y", camera.CanvasY(position.y)}};
}

// Distance is measured in the world's x and y, leaving z out. Of two equally near objects the
// first in the scene's list stays, as only a smaller distance replaces it.
json NearestWithTag(const Scene& scene, const Camera& camera, std::string_view tag) {
    const Vec3 player = FindPlayerObject(scene).position;
    const SceneObject* nearest = nullptr;
    float best = 0;
    for (const SceneObject* o : scene.FindAllWithTag(tag)) {
        const float d = std::hypot(o->position.x - player.x, o->position.y - player.y);
        if (nearest == nullptr || d < best) {
            nearest = o;
            best = d;
        }
    }
    if (nearest == nullptr) return {{"found", false}};
    json out = DrawnAt(camera, nearest->position);
    out["found"] = true;
    return out;
}

}  // namespace

std::string Inspect(const Scene& scene, const Camera& camera, std::string_view query) {
    json out;
    if (query == "player") {
        const Vec3 at = FindPlayerObject(scene).position;
        out = DrawnAt(camera, at);
        out["worldX"] = at.x;
        out["worldY"] = at.y;
    } else if (query.starts_with('#')) {
        out = NearestWithTag(scene, camera, query.substr(1));
    } else {
        out = AtPath(scene, query);
    }
    // Compact, on one line; bytes that are not valid UTF-8 are replaced, where dump would by
    // default throw.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace brivell
