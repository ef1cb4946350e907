/*
 * Tests the three steps of sound playback, each on its own: clips computed in code and looked up
 * by name, a mixer that adds the playing voices into 16-bit samples, and a tracker that notices
 * when a source has been asked to play. The tracker compares a source's request count with the one
 * it saw in the frame before, so its tests depend on EndFrame closing every frame.
 */
#include "app/audio/SoundSynth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/audio/Mixer.h"
#include "app/audio/SoundRequests.h"
#include "platform/Widgets.h"

namespace brivell {
namespace {

// The largest distance from zero in either direction, or 0 for no samples. It is an int because
// the lowest int16_t, -32768, has no positive counterpart in 16 bits.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundSynthTest, EveryClipIsShortAudibleAndEndsQuietly) {
    const auto clips = SynthesizeClips();
    std::vector<std::string> names;
    for (const SoundClip& clip : clips)
        names.push_back(clip.name);
    // Further clips may be added without touching this test; the ones listed must stay.
    EXPECT_THAT(names, testing::IsSupersetOf({"hit", "critical", "dodge", "levelup", "death",
                                              "coin", "click", "escape", "blip"}));
    for (const SoundClip& clip : clips) {
        const double seconds = static_cast<double>(clip.samples.size()) / kSoundRate;
        EXPECT_GT(seconds, 0.01) << clip.name;
        EXPECT_LT(seconds, 1.5) << clip.name;
        EXPECT_GT(Peak(clip.samples), 3000) << clip.name;
        // A clip that broke off at a high sample would end with an audible click.
        EXPECT_LT(std::abs(static_cast<int>(clip.samples.back())), 4000) << clip.name;
    }
}

TEST(SoundSynthTest, NamesFindTheirClipOrTheDefaultBlip) {
    const auto clips = SynthesizeClips();
    struct Case {
        const char* asked;
        const char* played;
    };
    // hit2 and coin_b have no clip of their own and fall back to hit and coin; an unknown or empty
    // name gets the blip.
    for (const Case& c : {Case{"levelup", "levelup"}, Case{"hit2", "hit"}, Case{"coin_b", "coin"},
                          Case{"critical", "critical"}, Case{"nosuch", "blip"}, Case{"", "blip"}}) {
        const SoundClip* clip = ClipFor(clips, c.asked);
        ASSERT_NE(clip, nullptr) << c.asked;
        EXPECT_EQ(clip->name, c.played) << c.asked;
    }
}

TEST(MixerTest, SumsVoicesAtTheirVolumeAndDropsFinishedOnes) {
    const SoundClip loud{"a", std::vector<int16_t>(4, 10000)};
    const SoundClip short_{"b", std::vector<int16_t>(2, 20000)};
    Mixer mixer;
    mixer.Play(loud, 1);
    mixer.Play(short_, 0.5f);
    mixer.Play(loud, 0);                                        // silenced: nothing to mix
    mixer.Play(loud, std::numeric_limits<float>::quiet_NaN());  // not a volume: silenced too
    EXPECT_EQ(mixer.Playing(), 2u);

    // The buffer starts at 1 so that the 0 expected at out[4] proves Mix overwrites it, even where
    // no voice is left.
    int16_t out[6] = {1, 1, 1, 1, 1, 1};
    mixer.Mix(out, 6);
    // 10000 x 1 + 20000 x 0.5 = 20000 while both voices last; the short clip ends after two
    // samples and leaves 10000.
    EXPECT_EQ(out[0], 20000);
    EXPECT_EQ(out[1], 20000);
    EXPECT_EQ(out[2], 10000);
    EXPECT_EQ(out[3], 10000);
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(MixerTest, ClipsTheSumAndKeepsAtMostMaxVoices) {
    const SoundClip full{"a", std::vector<int16_t>(100, 30000)};
    Mixer mixer;
    for (size_t i = 0; i < Mixer::MaxVoices + 3; ++i)
        mixer.Play(full, 1);
    EXPECT_EQ(mixer.Playing(), Mixer::MaxVoices);
    int16_t out[1];
    mixer.Mix(out, 1);
    // Several voices at 30000 exceed the 16-bit range, so the sum has to stop at 32767 instead of
    // wrapping round to a negative sample.
    EXPECT_EQ(out[0], 32767);
}

TEST(SoundRequestsTest, PlaysOnlyRequestsMadeWhileTheSourceWasSeen) {
    SoundSource source;
    source.playRequests = 3;  // asked before it came into view, or copied from a template
    SoundRequests requests;
    // The first sight of a source merely notes its count, here 3, as the value to compare with
    // later.
    EXPECT_FALSE(requests.Grew(source));
    requests.EndFrame();

    source.Play();
    EXPECT_TRUE(requests.Grew(source));
    requests.EndFrame();
    EXPECT_FALSE(requests.Grew(source));
    requests.EndFrame();

    // Out of view for a frame (hidden): its requests meanwhile do not play when it shows again.
    requests.EndFrame();
    // The frame just ended without a Grew call for the source, so its count was forgotten and the
    // next call is a first sight again.
    EXPECT_EQ(requests.size(), 0u);
    source.Play();
    EXPECT_FALSE(requests.Grew(source));
}

}  // namespace
}  // namespace brivell
