#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brivell {

struct SoundClip;

// Sums the clips that play into one mono stream. Holds a few voices; a new sound over the limit
// takes the place of the one that has played longest.
class Mixer {
public:
    static constexpr size_t MaxVoices = 8;

    Mixer() { voices_.reserve(MaxVoices); }
    void Play(const SoundClip& clip, float volume);
    // Writes `count` samples, silence where nothing plays.
    void Mix(int16_t* out, size_t count);
    size_t Playing() const { return voices_.size(); }

private:
    struct Voice {
        const SoundClip* clip;
        size_t position;
        float volume;
    };
    std::vector<Voice> voices_;
};

}  // namespace brivell
