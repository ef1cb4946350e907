#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "app/audio/Mixer.h"
#include "app/audio/SoundSynth.h"

namespace brivell {

// The sound device with the synthesised clips. Without a device (CI, a machine without sound,
// a headless run) it stays silent and says why only when asked to be verbose.
class AudioOut {
public:
    AudioOut(bool openDevice, bool verbose);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    void Play(std::string_view clipName, float volume);

private:
    static void Fill(void* self, Uint8* stream, int length);

    std::vector<SoundClip> clips_;
    Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace brivell
