#include "platform/Widgets.h"

#include "platform/SceneObject.h"

namespace brivell {

bool SpriteRenderer::TakeChange() {
    return AnyTaken(Take(seenSprite_, sprite), Take(seenColor_, color), Take(seenFlip_, flipX),
                    Take(seenPlace_, object().position));
}

bool TileMap::TakeChange() {
    return AnyTaken(Take(seenRows_, rows), Take(seenLegend_, legend),
                    Take(seenPlace_, object().position));
}

}  // namespace brivell
