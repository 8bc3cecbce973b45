#pragma once

#include <memory>

#include "board/save/MonstersVM.h"
#include "catalogue/MonsterAttackType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace GameFrame {
class ScoreData;
}
namespace MergeSystem::Cells {
class PointsContainer;
}
namespace MergeSystem::UI {
class MergeTutorial;
}

namespace MergeSystem {

class MonsterPoolScrObj;

/// Gives a new player the starting army (one ranged and one melee monster), the starting coins
/// and the merge tutorial. It acts once, at its creation, and only when no save file existed:
/// the records it adds create the file, so every later run skips it.
class StartMonstersCreator : public engine::Component {
  public:
    static constexpr int kDefaultStartCoins = 100;

    struct Authoring {
        int level = 0;  ///< Level of both starting monsters. [Limit: 0 to 9]
        const MonsterPoolScrObj* monsterPool = nullptr;
        Cells::PointsContainer* pointsContainer = nullptr;
        std::shared_ptr<GameFrame::ScoreData> scoreData;
        int startCoins = kDefaultStartCoins;  ///< [coins, Limit: >= 0]
        UI::MergeTutorial* tutorial = nullptr;
    };
    void Configure(const Authoring& authoring);

    /// A ranged monster on the first free cell and a melee one beside it along x; nothing
    /// without a catalogue.
    void CreateMonsters();
    /// Sets the coins to the starting coins (replacing, not adding).
    void AddStartCoins();

    void Awake() override;

  private:
    void CreateMonster(MonsterAttackType kind, int offsetX);

    int _level = 0;
    const MonsterPoolScrObj* _monsterPool = nullptr;
    engine::Ref<Cells::PointsContainer> _pointsContainer;
    std::shared_ptr<GameFrame::ScoreData> scoreData;
    int _startCoins = kDefaultStartCoins;
    engine::Ref<UI::MergeTutorial> _tutorial;
    /// The view-model lives as long as the process, so the reference cannot dangle.
    MonstersVM& _monstersVM = MonstersVM::Instance();
};

}  // namespace MergeSystem
