#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/save/MonsterSave.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace FightSystem::Monsters {
class Monster;
}
namespace GameFrame {
class AudioDataManager;
}
namespace MergeSystem {
class MonsterData;
class MonsterPoolScrObj;
}  // namespace MergeSystem

namespace MergeSystem::UI {

/// Presents a monster level the player reaches by a merge for the first time: a heavy impact at
/// once, and one second of real time later the panel with the monster's name, health, strength
/// and level, a showcase copy at the spawn point and the new-monster sound. A merge into a level
/// already shown gives a light impact only. The highest shown level of each kind is kept in the
/// settings store, so a level is presented once across runs.
///
/// A presentation is never lost to the fight: when the board is hidden as its show step comes
/// (the start button was tapped within the delay), it waits, silent, and the panel opens once
/// the player is back on the board, on this board or on the next level's, whose panel takes the
/// presentations left waiting by the one before it in the same game.
class NewMonsterPanel : public engine::Component {
  public:
    /// The panel's delay after the merge, in real seconds.
    static constexpr float kShowDelay = 1.0f;

    struct Authoring {
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        const MonsterPoolScrObj* monsterPool = nullptr;
        engine::GameObject* spawnPoint = nullptr;
        engine::ui::Text* healthText = nullptr;
        engine::ui::Text* strengthText = nullptr;
        engine::ui::Text* levelText = nullptr;
        engine::ui::Text* nameText = nullptr;
    };
    void Configure(const Authoring& authoring);

    /// Listener of the board model's merges: replaces the showcase and opens the panel when the
    /// merged level is new for its kind.
    void SetPanelSettings(MonsterSave monsterSave);
    /// Whether the panel will open for this merge; serves both kinds.
    bool MeleeMonsterSettings(MonsterSave monsterSave, int savedIndexLevel);
    void ChangeMonsterStatsUI(const std::string& name, float health, float strength, int level);
    /// Whether a level is new: savedLevel < level.
    static bool CheckLevel(int savedLevel, int level) { return savedLevel < level; }
    /// Loads the opened-level indexes and hides the panel.
    void Access();
    /// Stores the opened-level indexes and saves the settings store.
    void SaveOpenedMonsters();

    /// The entry shown last; null before the first show.
    const MonsterData* ShownMonsterData() const { return _monsterData; }
    /// The showcase copy of the last merge, if any.
    FightSystem::Monsters::Monster* ActiveMonster() const { return _activeMonster.Get(); }
    /// Whether the panel is on screen now.
    bool IsShown() const;
    /// The texts the panel fills; null when the authoring data gave none.
    const engine::ui::Text* NameText() const { return _nameText.Get(); }
    const engine::ui::Text* LevelText() const { return _levelText.Get(); }
    int RangedLevelIndex() const { return _rangedLevelIndex; }
    int MeleeLevelIndex() const { return _meleeLevelIndex; }

    /// Merges presented to the player's eye yet, oldest first, waiting for the board.
    static std::vector<MonsterSave> WaitingPresentations();

    void Awake() override;
    void OnDestroy() override;

  private:
    /// Schedules the show step of a waiting presentation after the delay.
    void ScheduleShow(const MonsterSave& monsterSave);
    /// The show step, one second of real time after a merge into a new level; while the board
    /// is hidden it tries again a delay later.
    void Show(const MonsterSave& monsterSave);
    /// Whether the board the panel opens on is on screen.
    bool IsBoardShown() const;
    void ReplaceShowcase(const MonsterData& data);

    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    const MonsterPoolScrObj* _monsterPool = nullptr;
    engine::Ref<engine::GameObject> _spawnPoint;
    const MonsterData* _monsterData = nullptr;
    engine::Ref<engine::GameObject> _thisPanel;
    engine::Ref<engine::ui::Text> _healthText;
    engine::Ref<engine::ui::Text> _strengthText;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<FightSystem::Monsters::Monster> _activeMonster;
    int _rangedLevelIndex = 0;
    int _meleeLevelIndex = 0;
    /// The model lives as long as the process (MonstersVM), so the reference cannot dangle.
    MonstersModel& _monsterModel = MonstersVM::Instance().MonsterModel();
};

}  // namespace MergeSystem::UI
