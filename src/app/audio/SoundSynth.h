#pragma once

// The game's sounds, made in code at start: no sound files. Mono 16-bit samples.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brivell {

constexpr int kSoundRate = 22050;

struct SoundClip {
    std::string name;
    std::vector<int16_t> samples;
};

// "hit", "critical", "dodge", "levelup", "death", "coin", "click", "escape" and "blip".
std::vector<SoundClip> SynthesizeClips(int sampleRate = kSoundRate);

// The clip for a sound source's clip name: the clip of that name, else the longest clip name
// that starts it ("hit2" plays "hit"), else "blip". Null only when the clips hold no "blip".
const SoundClip* ClipFor(const std::vector<SoundClip>& clips, std::string_view name);

}  // namespace brivell
