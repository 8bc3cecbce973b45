#include "board/scene/UI/ShopButton.h"

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/PointsDragController.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "frame/ads/AdvController.h"
#include "frame/events/ScoreData.h"
#include "frame/sound/AudioDataManager.h"

namespace MergeSystem::UI {

void ShopButton::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.button, "ShopButton: the button is required.");
    ENGINE_ASSERT(authoring.level >= 0 && authoring.level <= 9,
                  "ShopButton: level must lie within 0 to 9.");
    ENGINE_ASSERT(authoring.monsterPrice >= 0, "ShopButton: monsterPrice must be >= 0.");
    _audioDataManager = authoring.audioDataManager;
    scoreData = authoring.scoreData;
    _button.Reset(authoring.button);
    _pricePanel.Reset(authoring.pricePanel);
    _advPanel.Reset(authoring.advPanel);
    _monsterType = authoring.monsterType;
    _level = authoring.level;
    _monsterPool = authoring.monsterPool;
    _pointsContainer.Reset(authoring.pointsContainer);
    _monsterPrice = authoring.monsterPrice;
}

void ShopButton::Awake() {
    _advController = GameFrame::AdvController::Instance;
    if (!_pointsContainer) {
        _pointsContainer.Reset(scene().FindObjectOfType<Cells::PointsContainer>());
    }
}

void ShopButton::OnEnable() {
    // The look follows the coins whenever the button is shown, also after the tutorial hid it.
    InitButton();
    if (scoreData) {
        scoreData->OnScoreChanged.Add(this, &ShopButton::UpdateScore);
    }
}

void ShopButton::OnDisable() {
    if (_haveReward) {
        StopWaitingForReward();
    }
    if (scoreData) {
        scoreData->OnScoreChanged.Remove(this, &ShopButton::UpdateScore);
    }
}

bool ShopButton::IsAffordable() const {
    return scoreData && scoreData->Score() >= _monsterPrice;
}

void ShopButton::InitButton() {
    const bool affordable = IsAffordable();
    if (engine::GameObject* panel = _pricePanel.Get()) {
        panel->SetActive(affordable);
    }
    if (engine::GameObject* panel = _advPanel.Get()) {
        panel->SetActive(!affordable);
    }
    engine::ui::Button* button = _button.Get();
    if (!button) {
        return;
    }
    button->OnClick.RemoveAll();
    if (affordable) {
        button->OnClick.Add(this, &ShopButton::ByMonster);
    } else {
        button->OnClick.Add(this, &ShopButton::GetFreeMonster);
    }
}

void ShopButton::UpdateScore(std::int32_t /*score*/) {
    InitButton();
}

void ShopButton::ByMonster() {
    if (!_monsterPool) {
        return;
    }
    if (IsAffordable()) {
        AddMonster(_monsterPrice);
    }
}

void ShopButton::GetFreeMonster() {
    if (_haveReward) {
        return;
    }
    _haveReward = true;
    // The facade answers once for the break it shows; only the button that asked listens.
    if (GameFrame::AdvController* adv = _advController.Get()) {
        adv->OnGetReward.Add(this, &ShopButton::GetRevard);
        adv->ShowRewarded();
    }
}

void ShopButton::GetRevard(bool get) {
    StopWaitingForReward();
    if (get) {
        AddMonster(0);
    }
}

void ShopButton::StopWaitingForReward() {
    _haveReward = false;
    if (GameFrame::AdvController* adv = _advController.Get()) {
        adv->OnGetReward.Remove(this, &ShopButton::GetRevard);
    }
}

void ShopButton::AddMonster(std::int32_t price) {
    Cells::Point* cell = nullptr;
    if (TryGetFreePoint(cell)) {
        cell->NewMonsterEffect();
        // Every coin listener hears this, so every shop button updates its look.
        scoreData->SetScore(scoreData->Score() - price);
        if (!_monstersVM.TryAddMonster(_monsterType, _level,
                                       engine::Vec2Int(cell->X(), cell->Z()))) {
            // The board took nothing, so it costs nothing.
            scoreData->SetScore(scoreData->Score() + price);
        }
    }
    if (_audioDataManager) {
        _audioDataManager->PlayByMonster();
    }
    OnAddMonster.Raise();
}

bool ShopButton::TryGetFreePoint(Cells::Point*& cell) const {
    cell = nullptr;
    Cells::PointsContainer* container = _pointsContainer.Get();
    if (!container || !scoreData) {
        return false;
    }
    // A dragged monster's cell is free and not busy until the drop; it is held busy for the
    // length of this search only, so a purchase never takes the place the drop falls back to.
    const PointsDragController* drag = container->gameObject().GetComponent<PointsDragController>();
    Cells::Point* reserved = drag ? drag->DraggedFromPoint() : nullptr;
    if (reserved) {
        reserved->SetIsBusy(true);
    }
    const bool found = container->TryGetNextFreePoint(cell);
    if (reserved) {
        reserved->SetIsBusy(false);
    }
    return found;
}

}  // namespace MergeSystem::UI
