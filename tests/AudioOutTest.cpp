// The sound device opens with the first sound and closes after a spell of silence, on SDL's
// dummy driver.

#include "app/audio/AudioOut.h"

#include <gtest/gtest.h>

namespace brivell {
namespace {

class AudioOutTest : public testing::Test {
protected:
    AudioOutTest() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    ~AudioOutTest() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }
};

TEST_F(AudioOutTest, OpensWithTheFirstSoundAndClosesAfterASilence) {
    AudioOut audio(true, false);
    EXPECT_FALSE(audio.deviceOpen());
    audio.Play("click", 1);
    ASSERT_TRUE(audio.deviceOpen());
    const Uint64 played = SDL_GetTicks64();
    audio.CloseWhenSilent(played + AudioOut::SilenceBeforeClosingMs / 2);
    EXPECT_TRUE(audio.deviceOpen());
    audio.CloseWhenSilent(played + AudioOut::SilenceBeforeClosingMs + 1000);
    EXPECT_FALSE(audio.deviceOpen());
    audio.Play("click", 1);
    EXPECT_TRUE(audio.deviceOpen()) << "and opens again with the next";
}

TEST_F(AudioOutTest, AHeadlessRunNeverOpensOne) {
    AudioOut audio(false, false);
    audio.Play("click", 1);
    EXPECT_FALSE(audio.deviceOpen());
}

}  // namespace
}  // namespace brivell
