/*
 * Builds short sound effects from simple tones. SynthesizeClips runs one recipe per clip against a
 * fresh ClipWriter, so neither samples nor noise state carry over between clips. The writer adds
 * tones together as floats and converts them to 16-bit only when Samples is called, so overlapping
 * tones are summed before they are clamped. ClipFor then picks a clip from the finished list by
 * name.
 */
#include "app/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brivell {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Square, Noise };

// One tone whose pitch slides from `from` to `to` Hz, fading out by `decay` per second.
struct Tone {
    Wave wave;
    float from, to;
    float seconds;
    float volume;
    float decay = 4;
};

class ClipWriter {
public:
    explicit ClipWriter(int rate) : rate_(rate) {}

    // Appends the tone after what is written; `overlap` seconds start it earlier, mixed in.
    ClipWriter& Add(const Tone& tone, float overlap = 0) {
        // An overlap longer than what is written would give a negative start, so it is held at 0.
        const size_t start = static_cast<size_t>(
            std::max(0.0f, static_cast<float>(samples_.size()) - overlap * rate_));
        const auto count = static_cast<size_t>(tone.seconds * rate_);
        // Only ever grows the buffer: a short tone mixed into a longer one must not cut off the
        // longer one's tail.
        if (samples_.size() < start + count) samples_.resize(start + count, 0);
        float phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate_;
            const float pitch = tone.from + (tone.to - tone.from) * (t / tone.seconds);
            // Phase counts cycles and is summed sample by sample. Multiplying time by the sliding
            // pitch instead would slide twice as far: 140 to 60 Hz would end at 140 - 2 * 80 =
            // -20.
            phase += pitch / rate_;
            const float envelope = std::exp(-tone.decay * t) * Attack(i);
            samples_[start + i] += tone.volume * envelope * Sample(tone.wave, phase);
        }
        return *this;
    }

    std::vector<int16_t> Samples() const {
        std::vector<int16_t> out(samples_.size());
        std::transform(samples_.begin(), samples_.end(), out.begin(), [](float v) {
            // Clamped before the cast, because converting a float outside the int16_t range is
            // undefined. Full scale is 32767 on both sides.
            return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767);
        });
        return out;
    }

private:
    // A few milliseconds of fade-in, so that no tone starts with a crack.
    float Attack(size_t i) const {
        // At 22050 samples a second the ramp is 66.15 samples long: sample 0 is silent and full
        // volume is reached at sample 67.
        return std::min(1.0f, static_cast<float>(i) / (rate_ * 0.003f));
    }

    float Sample(Wave wave, float phase) {
        switch (wave) {
            case Wave::Sine:
                return std::sin(kTwoPi * phase);
            case Wave::Square:
                // The fraction of the phase is the place within the cycle: 2.75 gives 0.75, the
                // low half.
                return phase - std::floor(phase) < 0.5f ? 0.6f : -0.6f;
            case Wave::Noise:
                // Unsigned arithmetic wraps, and the starting value is fixed, so a recipe yields
                // the same noise at each start.
                noise_ = noise_ * 1664525u + 1013904223u;
                // The upper 24 bits divided by 2^23 lie in 0 to just under 2, shifted here to -1
                // to just under 1.
                return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
        }
        return 0;
    }

    int rate_;
    std::vector<float> samples_;
    uint32_t noise_ = 22222;
};

}  // namespace

std::vector<SoundClip> SynthesizeClips(int rate) {
    auto make = [rate](std::string name, auto build) {
        ClipWriter writer(rate);
        build(writer);
        return SoundClip{std::move(name), writer.Samples()};
    };
    std::vector<SoundClip> clips;
    clips.push_back(make("hit", [](ClipWriter& w) {
        // The second tone overlaps by the first one's whole length, so both start together. Noise
        // ignores its pitch, hence the zeros.
        w.Add({Wave::Noise, 0, 0, 0.12f, 0.5f, 25})
            .Add({Wave::Sine, 140, 60, 0.12f, 0.6f, 18}, 0.12f);
    }));
    clips.push_back(make("critical", [](ClipWriter& w) {
        w.Add({Wave::Noise, 0, 0, 0.2f, 0.6f, 14})
            .Add({Wave::Square, 330, 90, 0.22f, 0.45f, 9}, 0.2f);
    }));
    clips.push_back(make("dodge", [](ClipWriter& w) {
        w.Add({Wave::Sine, 380, 950, 0.16f, 0.45f, 10});
    }));
    clips.push_back(make("levelup", [](ClipWriter& w) {
        for (float note : {523.25f, 659.25f, 783.99f, 1046.5f})
            w.Add({Wave::Square, note, note, 0.11f, 0.35f, 6});
        w.Add({Wave::Sine, 1046.5f, 1046.5f, 0.35f, 0.4f, 5});
    }));
    clips.push_back(make("death", [](ClipWriter& w) {
        w.Add({Wave::Square, 440, 110, 0.8f, 0.4f, 2})
            .Add({Wave::Sine, 220, 55, 0.8f, 0.4f, 2}, 0.8f);
    }));
    clips.push_back(make("coin", [](ClipWriter& w) {
        w.Add({Wave::Sine, 987.77f, 987.77f, 0.07f, 0.5f, 8})
            .Add({Wave::Sine, 1318.5f, 1318.5f, 0.3f, 0.5f, 9});
    }));
    clips.push_back(make("click", [](ClipWriter& w) {
        w.Add({Wave::Square, 1400, 1100, 0.025f, 0.35f, 60});
    }));
    clips.push_back(make("escape", [](ClipWriter& w) {
        w.Add({Wave::Square, 700, 260, 0.14f, 0.35f, 6}).Add({Wave::Noise, 0, 0, 0.1f, 0.15f, 20});
    }));
    clips.push_back(make("blip", [](ClipWriter& w) {
        w.Add({Wave::Square, 660, 660, 0.08f, 0.3f, 12});
    }));
    return clips;
}

const SoundClip* ClipFor(const std::vector<SoundClip>& clips, std::string_view name) {
    // Both pointers refer into the caller's vector and hold only while it is not changed.
    const SoundClip* best = nullptr;
    const SoundClip* blip = nullptr;
    for (const SoundClip& clip : clips) {
        if (clip.name == "blip") blip = &clip;
        if (name.starts_with(clip.name) &&
            (best == nullptr || clip.name.size() > best->name.size()))
            best = &clip;
    }
    return best != nullptr ? best : blip;
}

}  // namespace brivell
