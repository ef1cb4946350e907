/*
 * Keeps a list of voices, each a clip with its own position; Play adds one, and Mix sums them
 * sample by sample. Clips are held by pointer and must outlive their voices.
 */
#include "app/audio/Mixer.h"

#include <algorithm>

#include "app/audio/SoundSynth.h"

namespace brivell {

void Mixer::Play(const SoundClip& clip, float volume) {
    // Not a number is silence: it would make every sample of the mix undefined.
    if (!(volume > 0) || clip.samples.empty()) return;
    volume = std::min(volume, 1.0f);
    if (voices_.size() == MaxVoices) {
        auto oldest = std::max_element(
            voices_.begin(), voices_.end(),
            [](const Voice& a, const Voice& b) { return a.position < b.position; });
        voices_.erase(oldest);
    }
    voices_.push_back({&clip, 0, volume});
}

void Mixer::Mix(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        float sum = 0;
        for (Voice& voice : voices_) {
            if (voice.position < voice.clip->samples.size())
                sum += voice.clip->samples[voice.position++] * voice.volume;
        }
        // Loud sums are cut off rather than wrapped: 40000 becomes 32767.
        out[i] = static_cast<int16_t>(std::clamp(sum, -32768.0f, 32767.0f));
    }
    // A voice that ends inside the block adds nothing more and is dropped here.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
}

}  // namespace brivell
