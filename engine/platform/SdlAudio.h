#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/platform/SdlAudioMixer.h"
#include "engine/platform/SdlClipRecipe.h"

namespace engine {

/// Sound through the SDL audio device. Every clip is synthesized when the backend starts, from
/// named recipes (the built-in set, optionally overridden by a data file); a name no recipe
/// knows plays a plain fallback tone, and a music name no recipe knows plays the built-in tune.
/// One-shots are placed relative to the listener (distance and stereo pan fixed when they
/// start) and overlap freely. Without an audio device every call does nothing.
class SdlAudio : public Audio {
  public:
    static constexpr int kSampleRate = 44100;

    /// Opens the default device. recipesFile, when it names a readable JSON file, adds to and
    /// overrides the built-in recipes (see SdlClipRecipe::ReadFrom).
    explicit SdlAudio(const std::filesystem::path& recipesFile = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Whether a device is open; false means sound is off.
    bool HasDevice() const { return device_ != 0; }

    void PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume) override;
    MusicHandle PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(MusicHandle handle, float volume) override;
    void StopMusic(MusicHandle handle) override;
    void SetListener(const Vec3& position, const Quat& rotation) override;

  private:
    static void Callback(void* self, unsigned char* stream, int length);
    bool OpenDevice();
    void Synthesize(const std::filesystem::path& recipesFile);
    const std::vector<float>& ClipNamed(const std::string& name);

    std::uint32_t device_ = 0;
    int sampleRate_ = kSampleRate;
    std::unique_ptr<SdlAudioMixer> mixer_;
    std::map<std::string, std::vector<float>> clips_;
    std::vector<float> fallback_;
    std::vector<float> tune_;
    std::set<std::string> reportedUnknown_;
    SdlAudioMixer::Falloff falloff_;
    Vec3 listenerPosition_{0, 0, 0};
    Quat listenerRotation_{1, 0, 0, 0};
};

}  // namespace engine
