#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// One pop-up at a time among those that come together (the reward list, the notice of a drop
// the bag had no room for, the level-up box): a pop-up shown while one before it in `order` is
// open is hidden until that one is closed, then shown. On the controller object, ticking after
// the components that show them, so that no frame shows two.
class PopUpOrder : public ComponentOf<PopUpOrder> {
public:
    struct Entry {
        SceneObject* popUp = nullptr;
        bool waiting = false;
    };

    std::vector<Entry> order;  // the first shows first

    void OnFrame() override;
};

}  // namespace brivell
