#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/ads/AdvController.h"
#include "frame/ads/RewardBreak.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/events/LevelChangedEvent.h"
#include "frame/events/ScoreData.h"
#include "frame/events/StartGameEvent.h"
#include "frame/levels/GameController.h"
#include "frame/levels/LevelManager.h"
#include "frame/levels/LevelManagerData.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "frame/sound/AudioDataManager.h"
#include "level_end/Arrow/MGArrowGameController.h"
#include "level_end/EndGamePageUI.h"
#include "level_end/RewardHolderUI.h"
#include "tests/frame/levels/LevelFlowFixture.h"
#include "tests/support/SceneFixture.h"

namespace level_end_tests {

/// Sector [i] of the test bar spans x from kSectorLeft[i] to kSectorLeft[i] + 79, a gap of 1 before
/// the next; the bar's multipliers from left to right are x2, x3, x5, x3, x2 (sectors [0], [2],
/// [4], [3], [1]).
inline constexpr std::array<float, 5> kSectorLeft = {-200.0f, 120.0f, -120.0f, 40.0f, -40.0f};
inline constexpr std::array<float, 3> kMultipliers = {2.0f, 3.0f, 5.0f};
inline constexpr float kBreakSeconds = 3.0f;

/// A frame with two levels (moneyToEarn 100 and 120), the game controller, a switcher with the
/// main page and a fully wired end page: panels, claim buttons, continue button, the arrow
/// mini-game (whose arrow only moves when a test moves it), the advertising facade with its
/// break, a reward channel that records its raises and that the game's coin counter credits,
/// and the reward progress.
class LevelEndFixture : public testing_support::SceneFixture {
  protected:
    struct Flight {
        engine::Vec3 position;
        std::int32_t reward;
        bool isWorldPosition;
    };

    LevelEndFixture();

    /// Builds everything and runs the first frame (level 0 loaded, main page shown).
    void BuildGame();
    /// Builds the mini-game alone under a canvas, not started.
    MG::Arrow::MGArrowGameController& BuildMiniGameOnly();

    /// Puts the arrow at x and lets the check routine see it at the end of the next frame.
    void PutArrow(float x);
    /// Ticks played since the last call.
    int TakeTicks();
    bool IsMarked(std::size_t sector) const;
    /// Opens the end page as the game controller does when the level ends.
    void FinishLevel(bool isWin) { gameFinished->Raise(isWin); }
    std::string Page() const;

    std::shared_ptr<GameFrame::GameIsFinishedEvent> gameFinished =
        std::make_shared<GameFrame::GameIsFinishedEvent>();
    std::shared_ptr<GameFrame::StartGameEvent> startGame =
        std::make_shared<GameFrame::StartGameEvent>();
    std::shared_ptr<GameFrame::LevelChangedEvent> levelChanged =
        std::make_shared<GameFrame::LevelChangedEvent>();
    std::shared_ptr<GameFrame::ScoreData> score = std::make_shared<GameFrame::ScoreData>();
    std::shared_ptr<GameFrame::RewardFlyingEvent> rewardFlying =
        std::make_shared<GameFrame::RewardFlyingEvent>();
    std::shared_ptr<GameFrame::RewardFlyingAnimationData> flyingData;
    std::shared_ptr<GameFrame::AudioDataManager> audioManager;
    std::shared_ptr<GameFrame::LevelManagerData> levelData;
    std::shared_ptr<RewardData> rewardData = std::make_shared<RewardData>();

    GameFrame::LevelManager* levelManager = nullptr;
    GameFrame::GameController* controller = nullptr;
    frame_tests::RecordingSwitcher* switcher = nullptr;
    /// The real facade with its break, which lasts kBreakSeconds.
    GameFrame::AdvController* adv = nullptr;
    GameFrame::RewardBreak* rewardBreak = nullptr;
    engine::ui::Button* closeBreak = nullptr;
    GameFrame::RewardFlyingCounterUpdater* coinCounter = nullptr;
    EndGamePageUI* page = nullptr;
    MG::Arrow::MGArrowGameController* miniGame = nullptr;
    engine::ui::RectTransform* arrow = nullptr;
    std::array<MG::Arrow::MGSectorController*, 5> sectors{};
    engine::ui::Button* continueButton = nullptr;
    engine::ui::Button* claimWin = nullptr;
    engine::ui::Button* claimLose = nullptr;
    engine::ui::Text* amountWin = nullptr;
    engine::ui::Text* amountLose = nullptr;
    engine::ui::Text* counterText = nullptr;
    engine::GameObject* winPanel = nullptr;
    engine::GameObject* losePanel = nullptr;
    RewardHolderUI* progress = nullptr;
    engine::ui::Slider* progressBar = nullptr;
    engine::ui::Text* progressText = nullptr;
    engine::GameObject* rewardModel = nullptr;
    std::vector<Flight> flights;

  private:
    engine::GameObject& BuildMiniGame(engine::Scene& s, engine::GameObject& parent);
    void BuildEndPage(engine::Scene& s, engine::GameObject& pages);
    GameFrame::AdvController& BuildAdvertising(engine::Scene& s, engine::GameObject& parent);
    engine::TemplatePtr MakeLevel(int index);
};

}  // namespace level_end_tests
