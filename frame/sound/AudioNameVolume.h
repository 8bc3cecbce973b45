#pragma once

#include <string>
#include <utility>

namespace GameFrame {

/// A volume looked up by the name of a sound.
class AudioNameVolume {
  public:
    AudioNameVolume() = default;
    AudioNameVolume(std::string audioClipName, float volume)
        : _audioClipName(std::move(audioClipName)), _volume(volume) {}

    const std::string& AudioClipName() const { return _audioClipName; }
    /// [Limit: 0 .. 1]
    float Volume() const { return _volume; }

  private:
    std::string _audioClipName;
    float _volume = 1.0f;
};

}  // namespace GameFrame
