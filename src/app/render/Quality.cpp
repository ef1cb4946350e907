/*
 * Looks up what a quality level draws in a table that runs from the sparest level to the fullest,
 * clamping the level to its ends.
 */
#include "app/render/Quality.h"

#include <algorithm>

namespace brivell {
namespace {

constexpr std::array<DrawQuality, QualityLevels> kLevels{{
    {false, 0, 0, false, false},
    {true, 4, 0, false, true},
    {true, 8, 40, false, true},
    {true, 12, 80, true, true},
    {true, 16, 140, true, true},
    {true, 24, 220, true, true},
}};

}  // namespace

DrawQuality QualityAt(int level) {
    return kLevels[static_cast<size_t>(std::clamp(level, 0, QualityLevels - 1))];
}

}  // namespace brivell
