#include "platform/Services.h"

#include <cmath>

namespace brivell {

float Random::Range(float lo, float hi) {
    return lo + Value() * (hi - lo);
}

int Random::Range(int lo, int hiExclusive) {
    const float draw = Value();
    if (hiExclusive <= lo) return lo;
    const int picked =
        lo + static_cast<int>(std::floor(draw * static_cast<float>(hiExclusive - lo)));
    return picked < hiExclusive ? picked : hiExclusive - 1;
}

}  // namespace brivell
