/*
 * Refits a canvas's rectangles to a new height, handing each parent's shift down the tree, and
 * compares sprites and tile maps, with their object's position, against what was last seen.
 */
#include "platform/Widgets.h"

#include "platform/SceneObject.h"

namespace brivell {
namespace {

// `gained`: the height the canvas gained; `parentShift`: how far down the parent moved on it.
void KeepAnchors(SceneObject& object, float gained, float parentShift) {
    for (SceneObject* child : object.children()) {
        UiRect* rect = child->Get<UiRect>();
        float shift = parentShift;
        if (rect != nullptr) {
            switch (rect->anchor) {
                case Anchor::WithParent:
                    break;
                case Anchor::Bottom:
                    shift = gained;
                    break;
                case Anchor::Middle:
                    shift = gained / 2;
                    break;
                case Anchor::Stretch:
                    shift = 0;
                    rect->h += gained;
                    break;
            }
            // y is relative to the parent, so only the difference counts: with 200 gained, a
            // Middle child of a Bottom parent gets 100 - 200 = -100.
            rect->y += shift - parentShift;
        }
        KeepAnchors(*child, gained, shift);
    }
}

}  // namespace

void FitCanvas(SceneObject& canvas, float height) {
    UiRect& rect = *canvas.Get<UiRect>();
    // Measured from the current height, so a shrinking canvas gives a negative gain and moves
    // rectangles back up.
    const float gained = height - rect.h;
    if (gained == 0) return;
    rect.h = height;
    KeepAnchors(canvas, gained, 0);
}

bool SpriteRenderer::TakeChange() {
    // Every Take runs as an argument, so one change leaves no other field's note stale.
    return AnyTaken(Take(seenSprite_, sprite), Take(seenColor_, color), Take(seenFlip_, flipX),
                    Take(seenPlace_, object().position));
}

bool TileMap::TakeChange() {
    return AnyTaken(Take(seenRows_, rows), Take(seenLegend_, legend),
                    Take(seenPlace_, object().position));
}

}  // namespace brivell
