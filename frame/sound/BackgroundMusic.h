#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Audio.h"
#include "frame/sound/AudioDataManager.h"

namespace GameFrame {

/// Plays the looping background tune while it is enabled, at the music volume of its named
/// entry, so the music switch silences it at once and brings it back.
class BackgroundMusic : public engine::Component {
  public:
    struct Authoring {
        std::shared_ptr<const AudioDataManager> audioDataManager;  ///< Required.
        /// The clip played, which is also the name of its volume entry. Not empty.
        std::string musicName = "music";
    };
    void Configure(const Authoring& authoring);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    float WantedVolume() const;

    std::shared_ptr<const AudioDataManager> _audioDataManager;
    std::string _musicName = "music";
    std::optional<engine::Audio::MusicHandle> _music;
    float _volume = 0.0f;
};

}  // namespace GameFrame
