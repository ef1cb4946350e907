#pragma once

#include <bit>
#include <cstdint>

#include "platform/Values.h"

namespace brivell {

// A component whose fields the front end draws. It keeps a note of what it showed when last
// asked: TakeChange() tells whether its fields differ from that note and takes them as the new
// one. After a frame the scene asks every shown one (Scene::TakeVisibleChange), so that a front
// end redraws only when something on the screen changed.
class Drawn {
public:
    virtual bool TakeChange() = 0;

protected:
    ~Drawn() = default;

    // Each takes `now` into `seen` and says whether it differed. Numbers compare bit for bit, so
    // a value that is not a number (a bar of 0 / 0) counts as unchanged while it stays so.
    template <class T>
    static bool Take(T& seen, const T& now) {
        if (seen == now) return false;
        seen = now;
        return true;
    }
    static bool Take(float& seen, float now) {
        if (std::bit_cast<uint32_t>(seen) == std::bit_cast<uint32_t>(now)) return false;
        seen = now;
        return true;
    }
    static bool Take(Color& seen, const Color& now) {
        return AnyTaken(Take(seen.r, now.r), Take(seen.g, now.g), Take(seen.b, now.b),
                        Take(seen.a, now.a));
    }
    static bool Take(Vec3& seen, const Vec3& now) {
        return AnyTaken(Take(seen.x, now.x), Take(seen.y, now.y), Take(seen.z, now.z));
    }
    // Whether any field changed, given each field's Take: as arguments, every one is taken before
    // the answer, where a short circuit would leave the fields after the first change untaken.
    template <class... Changed>
    static bool AnyTaken(Changed... changed) {
        return (changed || ...);
    }
};

}  // namespace brivell
