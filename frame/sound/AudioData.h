#pragma once

#include <string>
#include <utility>

namespace GameFrame {

/// One playable sound of the catalogue: a named clip and its volume.
class AudioData {
  public:
    AudioData() = default;
    AudioData(std::string audioClip, float volume)
        : _audioClip(std::move(audioClip)), _volume(volume) {}

    const std::string& AudioClip() const { return _audioClip; }
    /// Playback volume. [Limit: 0 .. 1]
    float Volume() const { return _volume; }

  private:
    std::string _audioClip;
    float _volume = 1.0f;
};

}  // namespace GameFrame
