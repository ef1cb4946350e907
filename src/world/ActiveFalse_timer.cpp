#include "world/ActiveFalse_timer.h"

#include "platform/SceneObject.h"

namespace brivell {

// One count per showing does what a count started on every shown frame would: the first to end
// hides the object, and hiding ends the rest.
void ActiveFalse_timer::OnFrame() {
    if (counting_) return;
    counting_ = true;
    StartRoutine(HideLater());
}

Routine ActiveFalse_timer::HideLater() {
    struct EndOfCount {
        bool& counting;
        ~EndOfCount() { counting = false; }
    } end{counting_};
    co_await Wait(time);
    object().SetActive(false);
}

}  // namespace brivell
