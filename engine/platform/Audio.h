#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Sound output: one-shot positional clips heard from the listener (the main camera) and a
/// looping music track. Clips are named; the backend synthesizes them.
class Audio {
  public:
    using MusicHandle = int;

    virtual ~Audio() = default;
    /// Plays a clip once at a world position with a volume in [0, 1].
    virtual void PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume) = 0;
    /// Starts a looping track; the handle changes its volume while it plays.
    virtual MusicHandle PlayMusic(const std::string& clip, float volume) = 0;
    virtual void SetMusicVolume(MusicHandle handle, float volume) = 0;
    virtual void StopMusic(MusicHandle handle) = 0;
    /// Where sounds are heard from; the main camera sets it.
    virtual void SetListener(const Vec3& position, const Quat& rotation) = 0;
};

/// Audio that only records what it was asked to play: for tests and headless runs.
class RecordingAudio : public Audio {
  public:
    struct Play {
        std::string clip;
        Vec3 position;
        float volume;
    };
    struct Music {
        std::string clip;
        float volume;
        bool playing;
    };

    /// At least this many of the latest plays stay in plays; older ones are let go of in
    /// batches, so a long headless session does not pile them up.
    static constexpr std::size_t kKeptPlays = 1024;

    void PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume) override {
        if (plays.size() >= 2 * kKeptPlays) {
            plays.erase(plays.begin(), plays.end() - kKeptPlays);
        }
        plays.push_back(Play{clip, position, volume});
    }
    MusicHandle PlayMusic(const std::string& clip, float volume) override {
        music.push_back(Music{clip, volume, true});
        return static_cast<MusicHandle>(music.size());
    }
    void SetMusicVolume(MusicHandle handle, float volume) override {
        if (handle > 0 && handle <= static_cast<int>(music.size())) {
            music[static_cast<std::size_t>(handle - 1)].volume = volume;
        }
    }
    void StopMusic(MusicHandle handle) override {
        if (handle > 0 && handle <= static_cast<int>(music.size())) {
            music[static_cast<std::size_t>(handle - 1)].playing = false;
        }
    }
    void SetListener(const Vec3& position, const Quat& rotation) override {
        listenerPosition = position;
        listenerRotation = rotation;
    }

    std::vector<Play> plays;
    std::vector<Music> music;
    Vec3 listenerPosition{0, 0, 0};
    Quat listenerRotation{1, 0, 0, 0};
};

}  // namespace engine
