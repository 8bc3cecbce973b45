/*
 * Tests sound from the arithmetic up to the device. The mixer's static gain functions come first,
 * then whole mixes pulled by hand, so that time is counted in frames and not by a clock. Clip
 * recipes are turned into samples and overridden from JSON. The SdlAudio tests choose their driver
 * through an environment variable, which has to be set before the object is constructed because
 * construction already starts opening the device.
 */
#include "engine/platform/SdlAudio.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlAudioMixer.h"
#include "engine/platform/SdlClipSynth.h"
#include "engine/platform/SdlHaptics.h"

namespace {

using engine::Quat;
using engine::SdlAudioMixer;
using engine::SdlClipRecipe;
using engine::Vec3;

constexpr float kMasterGain = 0.8f;  // the mixer's output level for a full-scale voice

/// Sets an environment variable for the life of a test, then puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, since a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

  private:
    std::string name_;
    std::string old_;
    // Tells a variable that was not set from one set to an empty string; the first has to be
    // removed again, not set to empty.
    bool hadOld_ = false;
};

// Pulls the next frames as interleaved samples: frame n has its left sample at 2 * n and its right
// one at 2 * n + 1. The buffer starts at 99, a level no clipped mix reaches, so a sample that Mix
// left unwritten would fail the checks instead of passing as silence.
std::vector<float> MixFrames(SdlAudioMixer& mixer, int frames) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(stereo.data(), frames);
    return stereo;
}

TEST(SdlAudioMixerTest, LoudnessFallsWithDistanceAndStopsAtTheMaximum) {
    const SdlAudioMixer::Falloff falloff{10.0f, 1.0f, 100.0f};
    struct Case {
        float distance;
        float gain;
    };
    // Up to the reference distance of 10 the gain is 1; beyond it the values follow 10 / distance,
    // so 20 gives 0.5 and 40 gives 0.25. At the maximum of 100 the gain is 0, where the formula
    // alone would still give 0.1.
    const Case cases[] = {{0.0f, 1.0f},   {5.0f, 1.0f},   {10.0f, 1.0f}, {20.0f, 0.5f},
                          {40.0f, 0.25f}, {100.0f, 0.0f}, {500.0f, 0.0f}};
    for (const Case& each : cases) {
        EXPECT_NEAR(SdlAudioMixer::DistanceGain(each.distance, falloff), each.gain, 1e-5f)
            << "at distance " << each.distance;
    }
    float previous = 1.0f;
    // The walk goes past the maximum, to 110, so the drop to zero is covered as well; the small
    // tolerance only forgives rounding.
    for (float distance = 0.0f; distance <= 110.0f; distance += 0.5f) {
        const float gain = SdlAudioMixer::DistanceGain(distance, falloff);
        EXPECT_LE(gain, previous + 1e-6f) << "louder farther away at " << distance;
        EXPECT_GE(gain, 0.0f);
        previous = gain;
    }
    // A distance that is not a number counts as near, so the NaN does not travel on into the gain.
    EXPECT_EQ(SdlAudioMixer::DistanceGain(std::nanf(""), falloff), 1.0f);
}

TEST(SdlAudioMixerTest, PanFollowsTheListenersRightHand) {
    struct Case {
        const char* what;
        Vec3 listenerEuler;
        Vec3 source;
        float pan;
    };
    // The pan is the sideways share of the direction to the source, whatever its distance: {1, 0,
    // 1} has length sqrt(2), which leaves 1 / sqrt(2) = sqrt(0.5). A source on the listener has no
    // direction and has to come out centred.
    const Case cases[] = {
        {"right of a listener facing +z", {0, 0, 0}, {5, 0, 0}, 1.0f},
        {"left of a listener facing +z", {0, 0, 0}, {-5, 0, 0}, -1.0f},
        {"straight ahead", {0, 0, 0}, {0, 0, 9}, 0.0f},
        {"behind", {0, 0, 0}, {0, 0, -9}, 0.0f},
        {"above, like the sounds over a looking-down camera", {50, 0, 0}, {0, 18, -5}, 0.0f},
        {"on the listener itself", {0, 0, 0}, {0, 0, 0}, 0.0f},
        {"ahead of a listener turned to +x", {0, 90, 0}, {7, 0, 0}, 0.0f},
        {"-z is right of a listener turned to +x", {0, 90, 0}, {0, 0, -7}, 1.0f},
        {"halfway right", {0, 0, 0}, {1, 0, 1}, std::sqrt(0.5f)},
    };
    for (const Case& each : cases) {
        const Quat rotation = engine::math::FromEuler(each.listenerEuler);
        EXPECT_NEAR(SdlAudioMixer::Pan(Vec3(0), rotation, each.source), each.pan, 1e-4f)
            << each.what;
    }
}

TEST(SdlAudioMixerTest, PanKeepsThePowerAndSpatializeScalesByVolumeAndDistance) {
    // Steps of 0.25 are exact in binary, so the loop meets -1, 0 and 1 precisely and ends after
    // nine values.
    for (float pan = -1.0f; pan <= 1.0f; pan += 0.25f) {
        const SdlAudioMixer::StereoGain gain = SdlAudioMixer::PanGains(pan);
        // The squares of the two gains add up to 1, so a sound keeps its power while it moves
        // across. In the middle each side gets sqrt(0.5), about 0.71, and not 0.5.
        EXPECT_NEAR(gain.left * gain.left + gain.right * gain.right, 1.0f, 1e-5f);
    }
    EXPECT_NEAR(SdlAudioMixer::PanGains(-1.0f).right, 0.0f, 1e-6f);
    EXPECT_NEAR(SdlAudioMixer::PanGains(1.0f).left, 0.0f, 1e-6f);
    EXPECT_NEAR(SdlAudioMixer::PanGains(0.0f).left, SdlAudioMixer::PanGains(0.0f).right, 1e-6f);

    const SdlAudioMixer::Falloff falloff{10.0f, 1.0f, 100.0f};
    const Quat ahead{1, 0, 0, 0};
    // Fully right at twice the reference distance, half volume: a quarter, all on the right.
    const auto far = SdlAudioMixer::Spatialize(Vec3(0), ahead, {20, 0, 0}, 0.5f, falloff);
    EXPECT_NEAR(far.left, 0.0f, 1e-5f);
    EXPECT_NEAR(far.right, 0.25f, 1e-5f);
    // Volumes outside [0, 1] (or not numbers) are held to the range.
    const auto loud = SdlAudioMixer::Spatialize(Vec3(0), ahead, {-1, 0, 0}, 7.0f, falloff);
    // The volume of 7 is held to 1, and distance 1 lies within the reference distance, so the left
    // side gets the full gain.
    EXPECT_NEAR(loud.left, 1.0f, 1e-5f);
    const auto broken =
        SdlAudioMixer::Spatialize(Vec3(0), ahead, {0, 0, 1}, std::nanf(""), falloff);
    // A volume that is not a number means silence, unlike a distance that is not one, which means
    // full gain.
    EXPECT_EQ(broken.left, 0.0f);
    EXPECT_EQ(broken.right, 0.0f);
}

TEST(SdlAudioMixerTest, OneShotsOverlapAddUpAndEndWithTheirClip) {
    SdlAudioMixer mixer(1000);
    const std::vector<float> clip(100, 0.5f);
    mixer.PlayOnce(clip, {1.0f, 0.0f});
    mixer.PlayOnce(clip, {0.5f, 0.5f});
    EXPECT_EQ(mixer.VoiceCount(), 2);

    const std::vector<float> first = MixFrames(mixer, 60);
    EXPECT_NEAR(first[0], (0.5f + 0.25f) * kMasterGain, 1e-5f);  // left: both voices
    EXPECT_NEAR(first[1], 0.25f * kMasterGain, 1e-5f);           // right: the centred one
    // The clips hold 100 frames and 60 are used up, so 40 remain: index 39 of this pull is the
    // last that sounds and index 40 the first silent one.
    const std::vector<float> second = MixFrames(mixer, 60);
    EXPECT_NEAR(second[2 * 39], 0.75f * kMasterGain, 1e-5f);  // frame 99: the last sample
    EXPECT_EQ(second[2 * 40], 0.0f);                          // frame 100: both have ended
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(SdlAudioMixerTest, LoudMixesAreClippedAndSilentOrEmptyClipsTakeNoVoice) {
    SdlAudioMixer mixer(1000);
    const std::vector<float> clip(10, 1.0f);
    for (int i = 0; i < 4; ++i) {
        mixer.PlayOnce(clip, {1.0f, 1.0f});
    }
    const std::vector<float> mixed = MixFrames(mixer, 4);
    for (float sample : mixed) {
        // Four voices at full scale add up to 4 * 0.8 = 3.2, which is held to 1.
        EXPECT_EQ(sample, 1.0f);
    }
    SdlAudioMixer quiet(1000);
    // A play with no gain on either side is dropped at the start, so it cannot push an audible
    // sound out of a full pool.
    quiet.PlayOnce(clip, {0.0f, 0.0f});
    quiet.PlayOnce({}, {1.0f, 1.0f});
    // Handle 0 means that no loop was started; a loop that plays has a handle above 0.
    EXPECT_EQ(quiet.PlayLoop({}, 1.0f), 0);
    EXPECT_EQ(quiet.VoiceCount(), 0);
}

TEST(SdlAudioMixerTest, AFullPoolGivesUpItsOldestOneShotButNeverTheMusic) {
    SdlAudioMixer mixer(1000);
    const std::vector<float> music(50, 0.1f);
    const std::vector<float> oldest(1000, 0.2f);
    // Zero samples played at full gain: they hold their voices without adding to the level
    // measured below. With a gain of zero they would take no voice and the pool would not fill.
    const std::vector<float> others(1000, 0.0f);
    const std::vector<float> newest(1000, 0.4f);
    const int handle = mixer.PlayLoop(music, 1.0f);
    ASSERT_GT(handle, 0);
    mixer.PlayOnce(oldest, {1.0f, 0.0f});
    // Starts at 2 because the music and the oldest one-shot already hold two voices; the loop
    // fills the pool exactly.
    for (int i = 2; i < SdlAudioMixer::kMaxVoices; ++i) {
        mixer.PlayOnce(others, {1.0f, 0.0f});
    }
    ASSERT_EQ(mixer.VoiceCount(), SdlAudioMixer::kMaxVoices);
    mixer.PlayOnce(newest, {1.0f, 0.0f});
    EXPECT_EQ(mixer.VoiceCount(), SdlAudioMixer::kMaxVoices);
    const float left = MixFrames(mixer, 1)[0];
    // Music plays centred, so its 0.1 reaches the left side as about 0.071. With the newest clip
    // that makes (0.071 + 0.4) * 0.8, about 0.377; had the oldest one-shot stayed, its 0.2 would
    // show in the sum.
    const float centred = SdlAudioMixer::PanGains(0.0f).left;
    // The oldest one-shot made room for the newest; the music still plays.
    EXPECT_NEAR(left, (0.1f * centred + 0.4f) * kMasterGain, 1e-5f);
}

TEST(SdlAudioMixerTest, MusicLoopsGlidesToANewVolumeAndFadesOutWhenStopped) {
    const int rate = 1000;  // a glide takes 10 ms: 10 frames
    SdlAudioMixer mixer(rate);
    const std::vector<float> tune(30, 1.0f);
    const int handle = mixer.PlayLoop(tune, 1.0f);
    const float full = SdlAudioMixer::PanGains(0.0f).left * kMasterGain;

    std::vector<float> mixed = MixFrames(mixer, 100);  // more than three rounds of the tune
    EXPECT_NEAR(mixed[2 * 99], full, 1e-5f);
    EXPECT_EQ(mixer.VoiceCount(), 1);

    mixer.SetLoopVolume(handle, 0.25f);
    // Twenty frames are twice the length of a glide: the first is still above the new level and
    // the last has settled on it.
    mixed = MixFrames(mixer, 20);
    EXPECT_GT(mixed[0], 0.25f * full + 1e-3f);  // still on its way down: no click
    EXPECT_NEAR(mixed[2 * 19], 0.25f * full, 1e-5f);

    mixer.SetLoopVolume(handle + 100, 1.0f);  // an unknown handle changes nothing
    EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.25f * full, 1e-5f);

    mixer.StopLoop(handle);
    // Stopping fades the loop instead of cutting it, so its voice is given back during this mix
    // and not by StopLoop itself.
    mixed = MixFrames(mixer, 20);
    EXPECT_GT(mixed[0], 0.0f);
    EXPECT_EQ(mixed[2 * 19], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    mixer.SetLoopVolume(handle, 1.0f);  // a stopped handle stays stopped
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(SdlClipSynthTest, ClipsHaveTheirLengthStayInRangeAndStartAndEndQuietly) {
    const int rate = 8000;
    const engine::SdlClipSynth synth(rate);
    for (const auto& [name, recipe] : SdlClipRecipe::Defaults()) {
        const std::vector<float> samples = synth.Synthesize(recipe);
        // A recipe with notes lasts as long as its notes together; its seconds member plays no
        // part then.
        const float seconds = recipe.notes.empty()
                                  ? recipe.seconds
                                  : recipe.noteSeconds * static_cast<float>(recipe.notes.size());
        // Allows one sample for each note and one more, as the length of a note may be rounded to
        // whole samples.
        EXPECT_NEAR(static_cast<float>(samples.size()), seconds * rate, recipe.notes.size() + 1.0f)
            << name;
        float peak = 0.0f;
        for (float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.05f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_LT(std::abs(samples.front()), 0.02f) << name << " starts with a click";
        EXPECT_LT(std::abs(samples.back()), 0.05f) << name << " ends with a click";
    }
}

TEST(SdlClipSynthTest, NoiseIsTheSameOnEveryRunAndChirpsSlide) {
    const engine::SdlClipSynth synth(8000);
    const SdlClipRecipe noise = SdlClipRecipe::Defaults().at("shot");
    // Two calls on one synth must agree, so the noise may not depend on anything an earlier call
    // left behind.
    EXPECT_EQ(synth.Synthesize(noise), synth.Synthesize(noise));

    // A rising chirp crosses zero more often in its second half than in its first.
    SdlClipRecipe chirp;
    chirp.startHz = 200.0f;
    chirp.endHz = 1600.0f;
    chirp.seconds = 1.0f;
    const std::vector<float> samples = synth.Synthesize(chirp);
    // Counts the changes of sign between neighbours. It begins at from + 1 so that the pair i - 1
    // and i stays inside the range.
    auto crossings = [&](std::size_t from, std::size_t to) {
        int count = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            count += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
        }
        return count;
    };
    const std::size_t half = samples.size() / 2;
    // With an even slide from 200 to 1600 Hz the halves would average 550 and 1250 Hz, a ratio of
    // about 2.3, which leaves some room above the factor of 2.
    EXPECT_GT(crossings(half, samples.size()), 2 * crossings(0, half));
}

TEST(SdlClipRecipeTest, ADataFileOverridesAndAddsRecipesAndIgnoresWhatItCannotUse) {
    std::map<std::string, SdlClipRecipe> recipes = SdlClipRecipe::Defaults();
    const float coinEnd = recipes.at("coin").endHz;
    const std::optional<engine::Json> document = engine::json::Parse(R"({"clips": {
        "coin": {"gain": 0.1, "seconds": "long"},
        "boing": {"wave": "saw", "from": 100, "to": 5, "seconds": 99, "gain": -3},
        "tune": {"notes": [60, -5, 200, "x", 64], "noteSeconds": 0.1},
        "broken": 12
    }})");
    ASSERT_TRUE(document);
    SdlClipRecipe::ReadFrom(*document, recipes);

    EXPECT_FLOAT_EQ(recipes.at("coin").gain, 0.1f);
    // A member of the wrong type is skipped on its own: "long" leaves the default length in place,
    // while the gain next to it is still taken.
    EXPECT_FLOAT_EQ(recipes.at("coin").seconds, SdlClipRecipe::Defaults().at("coin").seconds);
    EXPECT_FLOAT_EQ(recipes.at("coin").endHz, coinEnd);  // no pitch given: the chirp stays
    const SdlClipRecipe& boing = recipes.at("boing");
    EXPECT_EQ(boing.wave, SdlClipRecipe::Wave::Saw);
    EXPECT_FLOAT_EQ(boing.startHz, 100.0f);
    EXPECT_FLOAT_EQ(boing.endHz, 20.0f);    // held to the audible range
    EXPECT_FLOAT_EQ(boing.seconds, 10.0f);  // held to the longest clip
    EXPECT_FLOAT_EQ(boing.gain, 0.0f);
    // From [60, -5, 200, "x", 64] the text is left out, -5 becomes -1 and 200 is held to 127; the
    // order stays.
    EXPECT_EQ(recipes.at("tune").notes, (std::vector<int>{60, -1, 127, 64}));
    EXPECT_FALSE(recipes.contains("broken"));

    const std::size_t count = recipes.size();
    // A document that is an array, or clips given as text, must leave the recipes as they are.
    SdlClipRecipe::ReadFrom(engine::Json::array({1, 2}), recipes);
    SdlClipRecipe::ReadFrom(engine::Json{{"clips", "none"}}, recipes);
    EXPECT_EQ(recipes.size(), count);
}

TEST(SdlAudioTest, WithoutADeviceSoundIsSilentlyOff) {
    // A driver name that SDL does not know makes the opening fail even on a machine with a sound
    // card.
    const ScopedEnvironment noDriver("SDL_AUDIODRIVER", "no-such-driver");
    engine::SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    audio.SetListener({1, 2, 3}, Quat{1, 0, 0, 0});
    audio.PlayClipAtPoint("merge", {0, 0, 0}, 1.0f);
    const engine::Audio::MusicHandle handle = audio.PlayMusic("music", 0.5f);
    // Without a device the handle is 0, and the calls below have to accept it.
    EXPECT_EQ(handle, 0);
    audio.SetMusicVolume(handle, 1.0f);
    audio.StopMusic(handle);
}

TEST(SdlAudioTest, OnADevicePlaysKnownUnknownAndOverlappingClipsWhileTheDeviceMixes) {
    // SDL's dummy driver runs a real audio thread with no sound card behind it.
    const ScopedEnvironment dummy("SDL_AUDIODRIVER", "dummy");
    engine::Log::SetEcho(false);
    // The log is shared by the whole program, so older lines could spoil the count further down.
    engine::Log::Clear();
    // Declared after the environment guard and so destroyed before it: the variable keeps its
    // value for as long as the audio object lives.
    engine::SdlAudio audio;
    if (!audio.HasDevice()) {
        GTEST_SKIP() << "this SDL has no dummy audio driver";
    }
    audio.SetListener({0, 10, -10}, engine::math::FromEuler({45, 0, 0}));
    // Starts voices from this thread while the device's own thread mixes them, so both work on the
    // mixer at the same time.
    for (int i = 0; i < 200; ++i) {
        audio.PlayClipAtPoint(i % 2 ? "coin" : "merge", {float(i % 7), 0, 0}, 0.7f);
    }
    audio.PlayClipAtPoint("a-name-nobody-made", {0, 0, 0}, 1.0f);
    audio.PlayClipAtPoint("a-name-nobody-made", {0, 0, 0}, 1.0f);
    int reported = 0;
    for (const std::string& line : engine::Log::Lines()) {
        reported += line.find("a-name-nobody-made") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reported, 1);  // said once, not on every play

    const engine::Audio::MusicHandle music = audio.PlayMusic("music", 0.4f);
    EXPECT_GT(music, 0);
    // An unknown track still gets a handle of its own above 0, so it can be adjusted and stopped
    // like a known one.
    const engine::Audio::MusicHandle other = audio.PlayMusic("unknown-track", 0.4f);
    EXPECT_GT(other, 0);
    EXPECT_NE(other, music);
    audio.SetMusicVolume(music, 0.1f);
    audio.StopMusic(other);
    engine::Log::Clear();
}

TEST(SdlAudioTest, MusicAskedForWhileTheDeviceOpensBeginsOnceItIsOpen) {
    const ScopedEnvironment dummy("SDL_AUDIODRIVER", "dummy");
    engine::SdlAudio audio;
    // Straight after the constructor the device is most likely still opening on its thread;
    // either way both tracks must sound once it is open.
    const engine::Audio::MusicHandle music = audio.PlayMusic("music", 0.4f);
    const engine::Audio::MusicHandle other = audio.PlayMusic("unknown-track", 0.4f);
    // The volume may change while the track is still waiting for the device, so the handle has to
    // be valid from the start.
    audio.SetMusicVolume(music, 0.2f);
    // Asked only after the music calls, so that they can meet the device while it is still
    // opening.
    if (!audio.HasDevice()) {
        GTEST_SKIP() << "this SDL has no dummy audio driver";
    }
    EXPECT_GT(music, 0);
    EXPECT_NE(other, music);
    EXPECT_EQ(audio.VoiceCount(), 2);
}

TEST(SdlHapticsTest, EveryCallIsSafeInAnyOrderWithOrWithoutADevice) {
    engine::SdlHaptics haptics;
    haptics.Release();  // before anything was prepared
    haptics.Prepare();
    haptics.LightImpact();
    haptics.HeavyImpact();
    haptics.Release();
    haptics.HeavyImpact();  // opens again on demand where a device exists
    haptics.Release();
    // After Release the answer is false with or without haptic hardware, so the check holds on
    // both kinds of machine.
    EXPECT_FALSE(haptics.HasDevice());
}

}  // namespace
