#pragma once

#include <array>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/sound/AudioDataManager.h"
#include "frame/utils/MovementToPoin.h"
#include "level_end/Arrow/MGSectorConditionData.h"
#include "level_end/Arrow/MGSectorController.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace MG::Arrow {

/// The arrow multiplier mini-game of the end page: an arrow slides over five sectors; every
/// frame the sector under it is marked, and when its multiplier differs from the last one
/// reported, a tick sounds and the new multiplier is reported.
class MGArrowGameController : public engine::Component {
  public:
    static constexpr std::size_t kSectorCount = 5;
    static constexpr std::size_t kConditionCount = 3;

    /// Listeners of a new multiplier.
    engine::CallbackList<float> OnGameStateChanged;

    struct Authoring {
        /// Plays the tick of a new multiplier.
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager{};
        /// Shows and hides the whole mini-game.
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        /// Slides the arrow; its object's anchored x is where the arrow stands.
        GameFrame::MovementToPoin* arrowController = nullptr;
        /// Sectors [0] and [1] are marked by condition [0], [2] and [3] by [1], [4] by [2].
        std::array<MGSectorController*, kSectorCount> sectorControllers{};
        std::array<std::shared_ptr<const MGSectorConditionData>, kConditionCount> conditions{};
    };
    void Configure(const Authoring& authoring);

    /// Shows the mini-game and starts the arrow from its first place and the check routine,
    /// whose first check runs at once.
    void StartMinigame();
    /// Stops the arrow where it is and the check routine; a full stop also hides the mini-game
    /// and forgets the last multiplier.
    void StopMinigame(bool isFullDeactivate);

    /// The last multiplier reported; -1 for none.
    float PrevMultiplier() const { return _prevMultiplier; }
    GameFrame::MovementToPoin* ArrowController() const { return _arrowController.Get(); }
    MGSectorController* Sector(std::size_t index) const {
        return _sectorControllerArray[index].Get();
    }

    void Awake() override;

  private:
    engine::Routine MiniGameRoutine();
    void CheckArrow();
    void TryToChangeMultiplier(float newMultiplierValue);
    void TakeArrowRect();

    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<GameFrame::MovementToPoin> _arrowController;
    std::array<engine::Ref<MGSectorController>, kSectorCount> _sectorControllerArray;
    std::array<std::shared_ptr<const MGSectorConditionData>, kConditionCount>
        _conditionRewardDataArray;
    engine::RoutineHandle _miniGameRoutine;
    engine::RoutineAwaiter _waitForUpdateDelay = engine::WaitEndOfFrame();
    float _prevMultiplier = -1.0f;
    engine::Ref<engine::ui::RectTransform> _arrowRectTransform;
    engine::Vec2 _defaultAnchoredPosition{0.0f};
};

}  // namespace MG::Arrow
