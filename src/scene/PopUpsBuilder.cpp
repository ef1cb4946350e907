#include "scene/PopUpsBuilder.h"

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "player/PlayerStats.h"
#include "shell/PopUpOrder.h"

namespace brivell {

void BuildPopUpOrder(BuildContext& c) {
    auto& order = c.controller->Add<PopUpOrder>();
    // A victory's list first, then what it could not hand out, then the level it brought.
    order.order.push_back({c.fight->rewards});
    order.order.push_back({c.inventory->Get<EqSystem>()->itemDropped});
    for (SceneObject* levelUp : c.stats->LevelUpObjects)
        order.order.push_back({levelUp});
}

}  // namespace brivell
