#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "app/audio/Mixer.h"
#include "app/audio/SoundSynth.h"

namespace brivell {

#ifdef __EMSCRIPTEN__
// A page's sound is filled on the page's own thread, about 86 times a second while the device is
// open, so there it closes soon after the last clip (none lasts a second).
inline constexpr Uint64 kSilenceBeforeClosingMs = 2000;
#else
inline constexpr Uint64 kSilenceBeforeClosingMs = 10000;
#endif

// The sound device with the synthesised clips. The device opens with the first sound and closes
// again after a spell of silence: while nothing sounds (a still screen) no audio thread wakes.
// Without a device (CI, a machine without sound, a headless run) it stays silent and says why
// only when asked to be verbose, once.
class AudioOut {
public:
    static constexpr Uint64 SilenceBeforeClosingMs = kSilenceBeforeClosingMs;

    AudioOut(bool openDevice, bool verbose);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    void Play(std::string_view clipName, float volume);
    // Closes the device once nothing was played for SilenceBeforeClosingMs (every clip is far
    // shorter) before `nowMs`, SDL's ticks; cheap to call every frame.
    void CloseWhenSilent(Uint64 nowMs);
    bool deviceOpen() const { return device_ != 0; }

private:
    static void Fill(void* self, Uint8* stream, int length);
    bool Open();
    void Close();

    bool mayOpen_;
    bool verbose_;
    std::vector<SoundClip> clips_;
    Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    Uint64 lastPlay_ = 0;
};

}  // namespace brivell
