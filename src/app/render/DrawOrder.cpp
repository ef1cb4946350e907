/*
 * Compares two world sprites by layer, ground height and hierarchy position.
 */
#include "app/render/DrawOrder.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace brivell {

bool DrawnBefore(const WorldSprite& a, const WorldSprite& b) {
    if (a.renderer->layer != b.renderer->layer) return a.renderer->layer < b.renderer->layer;
    const float ay = a.object->position.y, by = b.object->position.y;
    // At heights 5 and 3, the sprite at 5 goes first.
    if (ay != by) return ay > by;
    return a.order < b.order;
}

}  // namespace brivell
