#pragma once

#include "platform/Component.h"

namespace brivell {

// A shop panel with its wares.
class ShopSystem : public ComponentOf<ShopSystem> {
public:
    // Refreshes the shop for the inventory's state; buying is off while the bag is full.
    void GetEqInfo();
};

}  // namespace brivell
