#pragma once

#include "platform/Component.h"

namespace brivell {

// Hides its own object `time` seconds after it was shown: flashes and notices that go by
// themselves. Showing the object again later starts the count anew.
class ActiveFalse_timer : public ComponentOf<ActiveFalse_timer> {
public:
    float time = 4;

    void OnFrame() override;

private:
    Routine HideLater();

    // Set while a count runs. Hiding the object drops the routine, and the routine's end, however
    // it comes, clears this.
    bool counting_ = false;
};

}  // namespace brivell
