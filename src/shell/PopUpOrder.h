#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// One pop-up at a time among those that come together (the reward list, the notice of a drop
// the bag had no room for, the level-up box): a pop-up shown while one before it in `order` is
// open is hidden until that one is closed, then shown. On the controller object, ticking after
// the components that show them, so that no frame shows two.
//
// They come by themselves while the player may still be pressing the action key (the blows of
// a fight): the key answers one only once it has stood for KeySettleSeconds, so that the reward
// list is read before a blow too many closes it.
class PopUpOrder : public ComponentOf<PopUpOrder> {
public:
    static constexpr double KeySettleSeconds = 0.75;

    struct Entry {
        SceneObject* popUp = nullptr;
        bool waiting = false;
        double shownSince = -1;  // scene time, -1 while hidden or not yet seen shown
    };

    std::vector<Entry> order;  // the first shows first

    void OnFrame() override;
    // Whether the action key may answer the pop-up: one not in the order always may.
    bool Settled(const SceneObject& popUp) const;
};

}  // namespace brivell
