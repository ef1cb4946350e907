#include "shell/PopUpOrder.h"

#include "platform/SceneObject.h"

namespace brivell {

void PopUpOrder::OnFrame() {
    bool oneShown = false;
    for (Entry& entry : order) {
        if (entry.popUp->activeSelf()) {
            if (!oneShown) {
                oneShown = true;
                continue;
            }
            entry.popUp->SetActive(false);
            entry.waiting = true;
        } else if (entry.waiting && !oneShown) {
            entry.popUp->SetActive(true);
            entry.waiting = false;
            oneShown = true;
        }
    }
}

}  // namespace brivell
