#pragma once

// Widget values as drawing uses them. The components compute them freely (a bar's fill is
// health over maximum health, which is 0 / 0 before a fight has its creature), so a value
// outside its range is held at the nearest end, and one that is not a number counts as 0:
// it never reaches a cast to an integer, where it would be undefined.

#include <algorithm>
#include <cstdint>

namespace brivell {

// How much of an image shows, 0..1.
inline float ShownFill(float fillAmount) {
    return fillAmount > 0 ? std::min(fillAmount, 1.0f) : 0.0f;
}

// A colour component 0..1 as a byte, cut down.
inline uint8_t ChannelByte(float v) {
    return static_cast<uint8_t>(ShownFill(v) * 255);
}

// The same, to the nearest byte.
inline uint8_t RoundedChannelByte(float v) {
    return static_cast<uint8_t>(ShownFill(v) * 255 + 0.5f);
}

}  // namespace brivell
