#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/platform/SdlAudioMixer.h"
#include "engine/platform/SdlClipRecipe.h"

struct SDL_Thread;

namespace engine {

/// Sound through the SDL audio device. Every clip is synthesized when the backend starts, from
/// named recipes (the built-in set, optionally overridden by a data file); a name no recipe
/// knows plays a plain fallback tone, and a music name no recipe knows plays the built-in tune.
/// One-shots are placed relative to the listener (distance and stereo pan fixed when they
/// start) and overlap freely. Without an audio device every call does nothing.
///
/// Opening the device can take a tenth of a second (where no sound card answers, the driver
/// tries them all) and the clips take some more, so both happen on a starting thread and the
/// first frame does not wait for them. Until the start is done one-shots are dropped and music
/// waits, then begins. Every call is made on the main thread; the starting thread touches only
/// what it hands over, and the main thread takes that once the thread has finished.
class SdlAudio : public Audio {
  public:
    static constexpr int kSampleRate = 44100;

    /// Starts opening the default device. recipesFile, when it names a readable JSON file, adds
    /// to and overrides the built-in recipes (see SdlClipRecipe::ReadFrom).
    explicit SdlAudio(const std::filesystem::path& recipesFile = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Waits for the start to finish; whether a device is open (false means sound is off).
    bool HasDevice();
    /// Voices sounding or about to sound (music that waits for the start counts).
    int VoiceCount();

    void PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume) override;
    MusicHandle PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(MusicHandle handle, float volume) override;
    void StopMusic(MusicHandle handle) override;
    void SetListener(const Vec3& position, const Quat& rotation) override;

  private:
    /// What the starting thread makes.
    struct Started {
        std::uint32_t device = 0;
        int sampleRate = kSampleRate;
        std::map<std::string, std::vector<float>> clips;
        std::vector<float> fallback;
        std::vector<float> tune;
    };
    /// A music track by the handle this backend gave out.
    struct Loop {
        std::string clip;
        float volume = 0.0f;
        int mixerHandle = 0;  ///< 0 while the start is not done (or no voice was free).
    };

    static void Callback(void* self, unsigned char* stream, int length);
    static int StartingThread(void* self);
    /// On the starting thread: opens the device, then synthesizes the clips at its rate.
    static Started Start(void* callbackData, const std::map<std::string, SdlClipRecipe>& recipes);
    static std::uint32_t OpenDevice(void* callbackData, int& sampleRate);
    /// Takes what the starting thread made once it has finished (waiting for it when asked);
    /// answers whether the device is open.
    bool Ready(bool wait = false);
    void Adopt();
    const std::vector<float>& ClipNamed(const std::string& name);
    const std::vector<float>& MusicNamed(const std::string& name) const;

    bool subsystem_ = false;
    /// An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error
    /// text) only for threads of its own.
    SDL_Thread* starter_ = nullptr;
    std::map<std::string, SdlClipRecipe> recipes_;  ///< For the starting thread.
    std::atomic<bool> startDone_{false};
    Started started_;  ///< Written by the starting thread until startDone_, then read here.
    bool adopted_ = false;
    std::unique_ptr<SdlAudioMixer> mixer_;
    std::map<MusicHandle, Loop> loops_;
    MusicHandle nextHandle_ = 1;
    std::set<std::string> reportedUnknown_;
    SdlAudioMixer::Falloff falloff_;
    Vec3 listenerPosition_{0, 0, 0};
    Quat listenerRotation_{1, 0, 0, 0};
};

}  // namespace engine
