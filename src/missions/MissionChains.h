#pragma once

// The eleven persons' mission chains: person p offers the missions from kChainStarts[p] up to
// kChainLimits[p] - 1, one at a time and in order. Person 10's chain is the single mission 93;
// its entry grows to 94 when that is claimed and to 95 when the realm's lord falls.

#include <array>

#include "shell/GameIds.h"

namespace brivell {

inline constexpr std::array<int, kPersons> kChainStarts{1, 6, 13, 23, 33, 43, 53, 63, 73, 83, 93};
inline constexpr std::array<int, kPersons> kChainLimits{6, 13, 23, 33, 43, 53, 63, 73, 83, 93, 94};

}  // namespace brivell
