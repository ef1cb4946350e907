/*
 * Walks the pop-ups in order once a frame: the first open one stays, later open ones are hidden
 * and marked waiting, and a waiting one returns when none before it is open.
 */
#include "shell/PopUpOrder.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace brivell {

void PopUpOrder::OnFrame() {
    bool oneShown = false;
    for (Entry& entry : order) {
        if (entry.popUp->activeSelf()) {
            if (!oneShown) {
                oneShown = true;
                if (entry.shownSince < 0) entry.shownSince = scene().time;
                continue;
            }
            entry.popUp->SetActive(false);
            entry.waiting = true;
        } else if (entry.waiting && !oneShown) {
            entry.popUp->SetActive(true);
            entry.waiting = false;
            entry.shownSince = scene().time;
            oneShown = true;
            continue;
        }
        // Reached by entries left hidden, so their settle time starts afresh at the next showing.
        entry.shownSince = -1;
    }
}

// A pop-up first seen at time 10 settles at 10.75.
bool PopUpOrder::Settled(const SceneObject& popUp) const {
    for (const Entry& entry : order) {
        if (entry.popUp != &popUp) continue;
        return entry.shownSince >= 0 && scene().time - entry.shownSince >= KeySettleSeconds;
    }
    return true;
}

}  // namespace brivell
