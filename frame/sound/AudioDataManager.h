#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/sound/AudioData.h"
#include "frame/sound/AudioNameVolume.h"

namespace engine {
class Scene;
}

namespace GameFrame {

/// The sound catalogue: one play operation per game event, each bound to a fixed position of
/// the catalogue, with a sound-effects switch that silences them all and a music switch that
/// silences the music volume look-up.
class AudioDataManager {
  public:
    /// Positions 0 to 12 of audioData are bound to the play operations, in their order below.
    AudioDataManager(engine::Scene& scene, std::vector<AudioNameVolume> audioNameControllerArray,
                     std::vector<AudioData> audioData);

    // Played at the camera.
    void PlayWin();
    void PlayLoose();
    void PlayCoin();
    void PlayMinigameArrowChangeCondition();
    void PlayBattleStart();
    void PlayMerge();
    void PlayHeart();
    void PlayPickCoin();
    void PlayByMonster();
    void PlayNewMonster();
    // Played at a world point, raised by the camera offset.
    void PlayShot(const engine::Vec3& point);
    void PlayAttack(const engine::Vec3& point);
    void PlayLightning(const engine::Vec3& point);

    /// The music volume of the named sound: 0 while music is off, 1 for a name not listed.
    float GetAudioVolumeByName(const std::string& name) const;
    /// The effect volume of the named sound: 0 while sound effects are off, 1 for a name not
    /// listed.
    float GetAudioSoundVolumeByName(const std::string& name) const;

    bool IsSoundsOn() const { return _isSoundsOn; }
    void SetIsSoundsOn(bool value) { _isSoundsOn = value; }
    bool IsMusicOn() const { return _isMusicOn; }
    void SetIsMusicOn(bool value) { _isMusicOn = value; }

    /// The names of the play operations that made a sound since the last call, oldest first.
    std::vector<std::string> TakePlayedOperations();

    /// The scene the main camera is looked up in; a restarted game binds its new scene.
    void BindScene(engine::Scene& scene) { _scene = &scene; }

  private:
    void PlayAtCamera(std::size_t position, const char* operation);
    void PlayAtPoint(std::size_t position, const engine::Vec3& point, const char* operation);
    void Play(std::size_t position, const engine::Vec3& where, const char* operation);
    engine::Vec3 CameraPosition();
    float VolumeByName(const std::string& name) const;

    std::vector<AudioNameVolume> _audioNameControllerArray;
    std::vector<AudioData> _audioData;
    bool _isSoundsOn = true;
    bool _isMusicOn = true;
    engine::Vec3 _cameraOffset{0.0f, 18.0f, -5.0f};
    engine::Ref<engine::GameObject> _camera;
    engine::Scene* _scene = nullptr;
    std::vector<std::string> _playedOperations;
};

}  // namespace GameFrame
