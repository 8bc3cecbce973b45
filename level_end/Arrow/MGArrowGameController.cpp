/*
 * Runs the arrow mini-game by polling: a routine reads the arrow's anchored x once a frame and
 * tests it against three conditions, each tied to its sectors. A condition that is met passes its
 * multiplier on, and only a change from the last one plays the sound and reaches the listeners.
 * Awake must come before the first start, because it finds the arrow's rectangle and remembers its
 * starting place. Starting and stopping control the routine and the arrow's movement together.
 */
#include "level_end/Arrow/MGArrowGameController.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace MG::Arrow {

void MGArrowGameController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.audioDataManager && authoring.canvasGroup && authoring.arrowController,
                  "arrow mini-game: the sounds, the group and the arrow are required");
    for (std::size_t i = 0; i < kSectorCount; ++i) {
        ENGINE_ASSERT(authoring.sectorControllers[i] != nullptr,
                      "arrow mini-game: all five sectors are required");
        _sectorControllerArray[i].Reset(authoring.sectorControllers[i]);
    }
    for (const auto& condition : authoring.conditions) {
        ENGINE_ASSERT(condition && condition->SectorData(),
                      "arrow mini-game: all three conditions, each with its multiplier, are "
                      "required");
    }
    _audioDataManager = authoring.audioDataManager;
    _canvasGroup.Reset(authoring.canvasGroup);
    _arrowController.Reset(authoring.arrowController);
    _conditionRewardDataArray = authoring.conditions;
}

void MGArrowGameController::Awake() {
    TakeArrowRect();
    _waitForUpdateDelay = engine::WaitEndOfFrame();
}

void MGArrowGameController::TakeArrowRect() {
    GameFrame::MovementToPoin* arrow = _arrowController.Get();
    _arrowRectTransform.Reset(arrow ? arrow->gameObject().GetComponent<engine::ui::RectTransform>()
                                    : nullptr);
    // Read once, before the mini-game moves the arrow, so that each start can return it to the
    // same place.
    if (engine::ui::RectTransform* rect = _arrowRectTransform.Get()) {
        _defaultAnchoredPosition = rect->AnchoredPosition();
    }
}

void MGArrowGameController::StartMinigame() {
    // The arrow goes back before the routine starts, since the first check runs at once and would
    // otherwise judge the place where the last game ended.
    if (engine::ui::RectTransform* rect = _arrowRectTransform.Get()) {
        rect->SetAnchoredPosition(_defaultAnchoredPosition);
    }
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
    // A repeated start replaces the running routine, so two loops never check the arrow side by
    // side.
    if (_miniGameRoutine) {
        StopRoutine(_miniGameRoutine);
    }
    _miniGameRoutine = StartRoutine(MiniGameRoutine());
    if (GameFrame::MovementToPoin* arrow = _arrowController.Get()) {
        arrow->SetActiveMove(true);
    }
}

void MGArrowGameController::StopMinigame(bool isFullDeactivate) {
    if (_miniGameRoutine) {
        StopRoutine(_miniGameRoutine);
    }
    if (GameFrame::MovementToPoin* arrow = _arrowController.Get()) {
        arrow->SetActiveMove(false);
    }
    // A partial stop leaves the group visible and PrevMultiplier() readable, so the result can
    // still be used after the arrow halts.
    if (isFullDeactivate) {
        // With -1 stored, the next game reports its first multiplier even if it equals the last
        // one of this game. After a partial stop it would stay silent.
        _prevMultiplier = -1.0f;
        if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
            group->SetAlpha(0.0f);
        }
    }
}

engine::Routine MGArrowGameController::MiniGameRoutine() {
    // The loop has no exit of its own; it ends when StartMinigame or StopMinigame stops the
    // routine.
    for (;;) {
        CheckArrow();
        co_await _waitForUpdateDelay;
    }
}

void MGArrowGameController::CheckArrow() {
    const engine::ui::RectTransform* rect = _arrowRectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const float position = rect->AnchoredPosition().x;
    // Each condition is tested on every pass, whatever the others found.
    static constexpr std::array<std::array<std::size_t, 2>, kConditionCount> kSectorsOf = {
        {{0, 1}, {2, 3}, {4, 4}}};
    // Pass 1, for example, tests condition 1 with sectors 2 and 3. The last condition has a single
    // sector, so sector 4 fills both of its places.
    for (std::size_t i = 0; i < kConditionCount; ++i) {
        const MGSectorConditionData* condition = _conditionRewardDataArray[i].get();
        if (condition == nullptr) {
            continue;
        }
        // The position test comes first because it also marks the sector; the multiplier is needed
        // only for the report.
        if (condition->IsMetCondition(position, _sectorControllerArray[kSectorsOf[i][0]].Get(),
                                      _sectorControllerArray[kSectorsOf[i][1]].Get()) &&
            condition->SectorData()) {
            TryToChangeMultiplier(condition->SectorData()->RewardmMultiplier());
        }
    }
}

void MGArrowGameController::TryToChangeMultiplier(float newMultiplierValue) {
    // For multipliers 2, 2, 3 on successive checks, starting from -1, the first and third are
    // reported and the second ends here.
    if (newMultiplierValue == _prevMultiplier) {
        return;
    }
    if (_audioDataManager) {
        _audioDataManager->PlayMinigameArrowChangeCondition();
    }
    // Stored before the listeners run, so one that reads PrevMultiplier() already sees the new
    // value.
    _prevMultiplier = newMultiplierValue;
    if (!OnGameStateChanged.Empty()) {
        OnGameStateChanged.Raise(newMultiplierValue);
    }
}

}  // namespace MG::Arrow
