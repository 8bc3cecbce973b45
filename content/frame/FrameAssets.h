#pragma once

#include <memory>

#include "content/frame/FrameData.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/events/LevelChangedEvent.h"
#include "frame/events/PlayerTapOnScreenEvent.h"
#include "frame/events/ScoreData.h"
#include "frame/events/StartGameEvent.h"
#include "frame/levels/GameController.h"
#include "frame/levels/LevelManagerData.h"
#include "frame/pages/PageUIController.h"
#include "frame/reward/RewardFlyingAnimationData.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "frame/sound/AudioDataManager.h"

namespace content {

/// The frame's data assets for one run, made from the frame's data files the first time a
/// builder asks for them, and the frame objects the start scene was built with. Builders of
/// the other subsystems take the channels, the coins and the sound catalogue from here.
class FrameAssets : public engine::SceneService {
  public:
    explicit FrameAssets(engine::Scene& scene);

    static FrameAssets& Of(engine::Scene& scene) { return scene.Service<FrameAssets>(); }

    const FrameData& Data() const { return data; }

    FrameData data;

    std::shared_ptr<GameFrame::GameIsFinishedEvent> gameIsFinishedEvent;
    std::shared_ptr<GameFrame::StartGameEvent> startGameEvent;
    std::shared_ptr<GameFrame::LevelChangedEvent> levelChangedEvent;
    std::shared_ptr<GameFrame::PlayerTapOnScreenEvent> playerTapOnScreenEvent;
    /// The channel of earned coins: arena pickups, enemy monsters killed, the end page's claim.
    std::shared_ptr<GameFrame::RewardFlyingEvent> rewardFlyingEvent;
    std::shared_ptr<GameFrame::ScoreData> scoreData;
    std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
    std::shared_ptr<GameFrame::RewardFlyingAnimationData> rewardFlyingAnimationData;
    /// The level templates (content/LevelTemplates) with the level index; made by BuildGame,
    /// empty in scenes built without the game's frame.
    std::shared_ptr<GameFrame::LevelManagerData> levelManagerData;

    // Set by the start scene's builder; empty before it ran.
    engine::Ref<GameFrame::GameController> gameController;
    engine::Ref<GameFrame::PageUIController> pageController;
    engine::Ref<GameFrame::RewardFlyingCounterUpdater> coinCounter;
};

}  // namespace content
