#include "platform/Services.h"

#include <algorithm>
#include <cmath>

namespace brivell {

float Random::Range(float lo, float hi) {
    const float picked = lo + Value() * (hi - lo);
    // With a draw of 1 the sum can round one step past hi; the bounds themselves are the ends.
    return std::clamp(picked, std::min(lo, hi), std::max(lo, hi));
}

int Random::Range(int lo, int hiExclusive) {
    const float draw = Value();
    if (hiExclusive <= lo) return lo;
    const int picked =
        lo + static_cast<int>(std::floor(draw * static_cast<float>(hiExclusive - lo)));
    return picked < hiExclusive ? picked : hiExclusive - 1;
}

}  // namespace brivell
