#pragma once

#include <array>

namespace brivell {

// What each of the six quality levels draws. The lower ones spare a phone's battery: the
// lowest redraws nothing on its own (no slide, no sparks, no falling rain).
struct DrawQuality {
    bool groundDetail;  // the ground's pixel art; without it each tile is its plain colour
    int sparks;         // sparks in the burst of a particle effect
    int raindrops;      // drops falling over a rain overlay; none: the overlay stands still
    bool smoothLabels;  // labels scaled to the window with linear filtering, not nearest
    bool slides;        // the action button slides up and down; else it shows at once
};

inline constexpr int QualityLevels = 6;
inline constexpr std::array<const char*, QualityLevels> QualityNames{
    "Minimal", "Low", "Medium", "High", "Very high", "Full"};

// The level's choices; a level outside 0..5 is taken as the nearest one.
DrawQuality QualityAt(int level);

}  // namespace brivell
