/*
 * Play hands clips to a mixer, which SDL's audio thread empties through Fill. Both sides touch the
 * mixer, so Play locks the device around it; SDL holds the same lock during the callback. The
 * mixer points into the clips, which are made once and kept when the device closes.
 */
#include "app/audio/AudioOut.h"

#include <cstdio>

namespace brivell {

AudioOut::AudioOut(bool openDevice, bool verbose) : mayOpen_(openDevice), verbose_(verbose) {}

AudioOut::~AudioOut() {
    Close();
}

// False, and never tried again, when there is no device to be had.
bool AudioOut::Open() {
    // Cleared first and set again only on success, so every early return leaves it off.
    mayOpen_ = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (verbose_) std::fprintf(stderr, "brivell: no sound: %s\n", SDL_GetError());
        return false;
    }
    // Opening the default device where there is none makes some drivers complain on stderr.
    if (SDL_GetNumAudioDevices(0) == 0) {
        if (verbose_) std::fprintf(stderr, "brivell: no sound: no audio device\n");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSoundRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &AudioOut::Fill;
    wanted.userdata = this;
    // The clips are made before the device can ask for them.
    if (clips_.empty()) clips_ = SynthesizeClips(kSoundRate);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        if (verbose_) std::fprintf(stderr, "brivell: no sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mayOpen_ = true;
    // SDL opens a device paused.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::Close() {
    // Keeps SDL_QuitSubSystem paired with the one successful start.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Play(std::string_view clipName, float volume) {
    if (device_ == 0 && !(mayOpen_ && Open())) return;
    const SoundClip* clip = ClipFor(clips_, clipName);
    if (clip == nullptr) return;
    SDL_LockAudioDevice(device_);
    mixer_.Play(*clip, volume);
    SDL_UnlockAudioDevice(device_);
    lastPlay_ = SDL_GetTicks64();
}

void AudioOut::CloseWhenSilent(Uint64 nowMs) {
    // The difference is unsigned, so a time before the last play would wrap round and close the
    // device at once.
    if (device_ != 0 && nowMs - lastPlay_ >= SilenceBeforeClosingMs) Close();
}

void AudioOut::Fill(void* self, Uint8* stream, int length) {
    auto* out = static_cast<AudioOut*>(self);
    // The length is in bytes and a sample takes two: 1024 bytes are 512 samples.
    out->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2);
}

}  // namespace brivell
