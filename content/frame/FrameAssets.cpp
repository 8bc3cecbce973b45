/*
 * Loads the frame's tuning data and makes from it the event channels, score, sound manager and
 * coin flight timings that the frame's builders share.
 */
#include "content/frame/FrameAssets.h"

#include <vector>

namespace content {
namespace {

// Keeps the order of the entries, since a position in the catalogue stands for a play operation.
std::vector<GameFrame::AudioData> Catalogue(const FrameData::Sounds& sounds) {
    std::vector<GameFrame::AudioData> catalogue;
    for (const FrameData::Sound& sound : sounds.catalogue) {
        catalogue.emplace_back(sound.clip, sound.volume);
    }
    return catalogue;
}

std::vector<GameFrame::AudioNameVolume> NamedVolumes(const FrameData::Sounds& sounds) {
    std::vector<GameFrame::AudioNameVolume> volumes;
    for (const FrameData::Sound& sound : sounds.namedVolumes) {
        volumes.emplace_back(sound.clip, sound.volume);
    }
    return volumes;
}

}  // namespace

// Members are initialised in the order the class declares them, and data comes first there, so the
// initialisers after it can read the reward numbers and the sounds. levelManagerData and the three
// scene references stay empty here.
FrameAssets::FrameAssets(engine::Scene& scene)
    : data(FrameData::Load(FrameData::ContentFolder())),
      gameIsFinishedEvent(std::make_shared<GameFrame::GameIsFinishedEvent>()),
      startGameEvent(std::make_shared<GameFrame::StartGameEvent>()),
      levelChangedEvent(std::make_shared<GameFrame::LevelChangedEvent>()),
      playerTapOnScreenEvent(std::make_shared<GameFrame::PlayerTapOnScreenEvent>()),
      rewardFlyingEvent(std::make_shared<GameFrame::RewardFlyingEvent>(data.reward.rewardValue)),
      scoreData(std::make_shared<GameFrame::ScoreData>()),
      audioDataManager(std::make_shared<GameFrame::AudioDataManager>(
          scene, NamedVolumes(data.sounds), Catalogue(data.sounds))),
      rewardFlyingAnimationData(std::make_shared<GameFrame::RewardFlyingAnimationData>(
          data.reward.delayInSeconds, data.reward.durationInSeconds, data.reward.isFade,
          data.reward.durationFadeInSeconds, data.reward.delayBeforeFadeInMilliseconds)) {}

}  // namespace content
