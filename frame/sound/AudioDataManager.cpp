/*
 * Turns game events into one-shot clips. Each play operation passes a fixed catalogue position and
 * its own name to PlayAtCamera or PlayAtPoint, which test the sound switch and choose the place;
 * Play then fetches the clip, plays it and journals the name. The look-ups by name read a separate
 * list and have no effect on these clips.
 */
#include "frame/sound/AudioDataManager.h"

#include "engine/platform/Camera.h"
#include "engine/platform/Services.h"

namespace GameFrame {
namespace {

// The values index _audioData directly, so a change of order here needs the same change in the
// catalogue given to the constructor.
enum Position : std::size_t {
    kWin = 0,
    kLoose = 1,
    kCoin = 2,
    kMinigameArrowChangeCondition = 3,
    kShot = 4,
    kAttack = 5,
    kBattleStart = 6,
    kMerge = 7,
    kHeart = 8,
    kPickCoin = 9,
    kLightning = 10,
    kByMonster = 11,
    kNewMonster = 12,
};

constexpr float kUnlistedVolume = 1.0f;
// Nobody may read the journal in a player's run; keep only the latest plays.
constexpr std::size_t kMaxJournal = 256;

}  // namespace

AudioDataManager::AudioDataManager(engine::Scene& scene,
                                   std::vector<AudioNameVolume> audioNameControllerArray,
                                   std::vector<AudioData> audioData)
    : _audioNameControllerArray(std::move(audioNameControllerArray)),
      _audioData(std::move(audioData)),
      _scene(&scene) {}

void AudioDataManager::PlayWin() {
    PlayAtCamera(kWin, "PlayWin");
}
void AudioDataManager::PlayLoose() {
    PlayAtCamera(kLoose, "PlayLoose");
}
void AudioDataManager::PlayCoin() {
    PlayAtCamera(kCoin, "PlayCoin");
}
void AudioDataManager::PlayMinigameArrowChangeCondition() {
    PlayAtCamera(kMinigameArrowChangeCondition, "PlayMinigameArrowChangeCondition");
}
void AudioDataManager::PlayBattleStart() {
    PlayAtCamera(kBattleStart, "PlayBattleStart");
}
void AudioDataManager::PlayMerge() {
    PlayAtCamera(kMerge, "PlayMerge");
}
void AudioDataManager::PlayHeart() {
    PlayAtCamera(kHeart, "PlayHeart");
}
void AudioDataManager::PlayPickCoin() {
    PlayAtCamera(kPickCoin, "PlayPickCoin");
}
void AudioDataManager::PlayByMonster() {
    PlayAtCamera(kByMonster, "PlayByMonster");
}
void AudioDataManager::PlayNewMonster() {
    PlayAtCamera(kNewMonster, "PlayNewMonster");
}

void AudioDataManager::PlayShot(const engine::Vec3& point) {
    PlayAtPoint(kShot, point, "PlayShot");
}
void AudioDataManager::PlayAttack(const engine::Vec3& point) {
    PlayAtPoint(kAttack, point, "PlayAttack");
}
void AudioDataManager::PlayLightning(const engine::Vec3& point) {
    PlayAtPoint(kLightning, point, "PlayLightning");
}

void AudioDataManager::PlayAtCamera(std::size_t position, const char* operation) {
    // Tested before CameraPosition, so a muted operation does not search the scene for a camera.
    if (!_isSoundsOn) {
        return;
    }
    Play(position, CameraPosition(), operation);
}

void AudioDataManager::PlayAtPoint(std::size_t position, const engine::Vec3& point,
                                   const char* operation) {
    if (!_isSoundsOn) {
        return;
    }
    // With the offset (0, 18, -5), a shot at (2, 0, 3) is heard from (2, 18, -2).
    Play(position, point + _cameraOffset, operation);
}

void AudioDataManager::Play(std::size_t position, const engine::Vec3& where,
                            const char* operation) {
    engine::Services* services = engine::Services::Current();
    // A short catalogue is tolerated: with 5 entries PlayAttack, at position 5, returns here with
    // neither a sound nor a journal entry.
    if (services == nullptr || position >= _audioData.size()) {
        return;
    }
    const AudioData& entry = _audioData[position];
    services->Audio().PlayClipAtPoint(entry.AudioClip(), where, entry.Volume());
    // Dropping the front entry before appending keeps the newest 256 names in the order played.
    if (_playedOperations.size() >= kMaxJournal) {
        _playedOperations.erase(_playedOperations.begin());
    }
    _playedOperations.emplace_back(operation);
}

// The camera's object is kept after the first find, so the scene is searched again only once that
// reference is empty.
engine::Vec3 AudioDataManager::CameraPosition() {
    if (!_camera && _scene != nullptr) {
        // The kept camera is gone (or was never found): the current level may bring a new one.
        if (engine::Camera* main = engine::Camera::Main(*_scene)) {
            _camera.Reset(&main->gameObject());
        }
    }
    // Without any camera the sound still plays, at the world origin.
    return _camera ? _camera->transform().Position() : engine::Vec3(0.0f);
}

float AudioDataManager::GetAudioVolumeByName(const std::string& name) const {
    return _isMusicOn ? VolumeByName(name) : 0.0f;
}

float AudioDataManager::GetAudioSoundVolumeByName(const std::string& name) const {
    return _isSoundsOn ? VolumeByName(name) : 0.0f;
}

// Scans in list order, so the first of two entries with the same name wins.
float AudioDataManager::VolumeByName(const std::string& name) const {
    for (const AudioNameVolume& entry : _audioNameControllerArray) {
        if (entry.AudioClipName() == name) {
            return entry.Volume();
        }
    }
    return kUnlistedVolume;
}

std::vector<std::string> AudioDataManager::TakePlayedOperations() {
    std::vector<std::string> played;
    // The swap hands the names over without copying them and leaves the journal empty for the next
    // call.
    played.swap(_playedOperations);
    return played;
}

}  // namespace GameFrame
