#pragma once

#include <cstdint>
#include <memory>

#include "board/save/MonstersVM.h"
#include "catalogue/MonsterAttackType.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}
namespace GameFrame {
class AdvController;
class AudioDataManager;
class ScoreData;
}  // namespace GameFrame
namespace MergeSystem {
class MonsterPoolScrObj;
}
namespace MergeSystem::Cells {
class Point;
class PointsContainer;
}  // namespace MergeSystem::Cells

namespace MergeSystem::UI {

/// Sells one kind of monster at one level for a fixed price: a purchase places the monster on
/// the first free cell and takes the price from the coins. While the coins do not cover the
/// price the button shows its advertisement look, the offer of a free monster.
class ShopButton : public engine::Component {
  public:
    struct Authoring {
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        std::shared_ptr<GameFrame::ScoreData> scoreData;
        engine::ui::Button* button = nullptr;  ///< Required.
        engine::GameObject* pricePanel = nullptr;
        engine::GameObject* advPanel = nullptr;
        MonsterAttackType monsterType = MonsterAttackType::Ranged;
        int level = 0;  ///< [Limit: 0 to 9]
        const MonsterPoolScrObj* monsterPool = nullptr;
        /// When not set, the first grid lookup of the scene is taken at creation.
        Cells::PointsContainer* pointsContainer = nullptr;
        std::int32_t monsterPrice = 0;  ///< [coins, Limit: >= 0]
    };
    void Configure(const Authoring& authoring);

    /// Click handler while affordable: buys at the price when a catalogue is set.
    void ByMonster();
    /// Click handler while not affordable: marks a free-monster reward as pending and asks the
    /// advertising facade for a rewarded break, whose answer goes to GetRevard.
    void GetFreeMonster();
    /// Reward answer: with get, a purchase at price 0; the pending reward is cleared in any case.
    void GetRevard(bool get);
    /// Coin listener: sets the look again from the coins as they are now.
    void UpdateScore(std::int32_t score);

    MonsterAttackType MonsterType() const { return _monsterType; }
    int Level() const { return _level; }
    std::int32_t MonsterPrice() const { return _monsterPrice; }
    /// Whether the coins cover the price now.
    bool IsAffordable() const;
    bool HaveReward() const { return _haveReward; }

    /// Raised after every purchase attempt, also one that found no free cell.
    engine::CallbackList<> OnAddMonster;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Shows the price look or the advertisement look and binds the matching click handler.
    void InitButton();
    /// A purchase at a price: the monster on the first free cell, the price off the coins.
    void AddMonster(std::int32_t price);
    /// The first free cell, passing over the cell of a monster being dragged so that its drop
    /// still has a place.
    bool TryGetFreePoint(Cells::Point*& cell) const;
    /// Clears the pending reward and stops listening to the facade.
    void StopWaitingForReward();

    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    std::shared_ptr<GameFrame::ScoreData> scoreData;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::GameObject> _pricePanel;
    engine::Ref<engine::GameObject> _advPanel;
    MonsterAttackType _monsterType = MonsterAttackType::Ranged;
    int _level = 0;
    const MonsterPoolScrObj* _monsterPool = nullptr;
    engine::Ref<Cells::PointsContainer> _pointsContainer;
    std::int32_t _monsterPrice = 0;
    /// The view-model lives as long as the process, so the reference cannot dangle.
    MonstersVM& _monstersVM = MonstersVM::Instance();
    engine::Ref<GameFrame::AdvController> _advController;
    bool _haveReward = false;
};

}  // namespace MergeSystem::UI
