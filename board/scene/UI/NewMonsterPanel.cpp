/*
 * Turns merges reported by the board model into delayed openings of the panel. SetPanelSettings
 * swaps the showcase and compares the merged level with the index of its kind; a new level is put
 * on a waiting list and given a delayed call to Show. Show either schedules itself again while the
 * board is hidden, or takes the entry off the list, fills the texts and activates the panel. The
 * list is static and outlives the component, so the next panel's Awake can schedule what is left.
 * The two indexes are loaded in Awake and stored after each merge the catalogue knows.
 */
#include "board/scene/UI/NewMonsterPanel.h"

#include <filesystem>
#include <string>

#include "board/save/MonstersVM.h"
#include "catalogue/Constants.h"
#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "engine/core/FloatText.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "frame/sound/AudioDataManager.h"
#include "frame/sound/HapticFeedback.h"
#include "units/Monster.h"

namespace MergeSystem::UI {

using FightSystem::General::Constants;

namespace {

/// The presentations scheduled and not shown yet, of the game whose services (and data folder)
/// were current when they were scheduled: a level's teardown hands them to the next level's
/// panel, and another game (a test's) never sees them.
struct Waiting {
    // Used only as an identity to compare, never dereferenced through this field. The folder is
    // compared too, since a later game's services could be created at the same address.
    const engine::Services* game = nullptr;
    std::filesystem::path dataFolder;
    std::vector<MonsterSave> merges;
};

// Returns the one shared list, emptied first when the services or the data folder differ from
// those it was filled under. Callers get a reference, so changes they make to the merges persist.
Waiting& WaitingOfCurrentGame() {
    static Waiting waiting;
    const engine::Services* current = engine::Services::Current();
    const std::filesystem::path folder = current ? current->DataFolder() : std::filesystem::path();
    if (waiting.game != current || waiting.dataFolder != folder) {
        waiting = Waiting{current, folder, {}};
    }
    return waiting;
}

// Equality by kind, level and cell, used to find the list entry that belongs to a delayed call.
bool SameMerge(const MonsterSave& a, const MonsterSave& b) {
    return a.MonsterType() == b.MonsterType() && a.Level() == b.Level() &&
           a.PointPos() == b.PointPos();
}

}  // namespace

std::vector<MonsterSave> NewMonsterPanel::WaitingPresentations() {
    return WaitingOfCurrentGame().merges;
}

void NewMonsterPanel::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _audioDataManager = authoring.audioDataManager;
    _monsterPool = authoring.monsterPool;
    _spawnPoint.Reset(authoring.spawnPoint);
    _healthText.Reset(authoring.healthText);
    _strengthText.Reset(authoring.strengthText);
    _levelText.Reset(authoring.levelText);
    _nameText.Reset(authoring.nameText);
}

void NewMonsterPanel::Awake() {
    // Subscribed from Awake until OnDestroy, not while enabled: the panel's object is inactive
    // most of the time and must still hear merges.
    _monsterModel.OnMonsterMerged.Add(this, &NewMonsterPanel::SetPanelSettings);
    Access();
    // Left waiting by the last level's board when its fight began within the delay.
    for (const MonsterSave& waiting : WaitingOfCurrentGame().merges) {
        ScheduleShow(waiting);
    }
}

void NewMonsterPanel::OnDestroy() {
    _monsterModel.OnMonsterMerged.Remove(this, &NewMonsterPanel::SetPanelSettings);
}

void NewMonsterPanel::Access() {
    if (engine::Services* services = engine::Services::Current()) {
        const engine::SettingsStore& settings = services->Settings();
        // A missing key reads as 0, so level 0 does not count as new and the first level presented
        // is 1 or higher.
        _rangedLevelIndex = settings.GetInt(Constants::OPENED_RANGED_MONSTER_LEVEL, 0);
        _meleeLevelIndex = settings.GetInt(Constants::OPENED_MELEE_MONSTER_LEVEL, 0);
    }
    // The reference is taken before the object is hidden; Show later needs it to activate the
    // panel and IsBoardShown to find its parent.
    _thisPanel.Reset(&gameObject());
    gameObject().SetActive(false);
}

void NewMonsterPanel::SetPanelSettings(MonsterSave monsterSave) {
    const MonsterData* data = nullptr;
    if (!_monsterPool ||
        !_monsterPool->TryGetMonsterData(monsterSave.MonsterType(), monsterSave.Level(), data)) {
        // Nothing to present for a monster the catalogue lacks.
        return;
    }
    // Done at the merge itself, for known levels too, so the copy already stands at the spawn
    // point when the delayed panel opens.
    ReplaceShowcase(*data);
    // Points at the counter of the merged kind, so one path serves both. Any other kind leaves it
    // null and gets neither a panel nor a haptic.
    int* openedIndex = nullptr;
    if (monsterSave.MonsterType() == MonsterAttackType::Melee) {
        openedIndex = &_meleeLevelIndex;
    } else if (monsterSave.MonsterType() == MonsterAttackType::Ranged) {
        openedIndex = &_rangedLevelIndex;
    }
    if (openedIndex && MeleeMonsterSettings(monsterSave, *openedIndex)) {
        // One step per new merge, whatever the level: a jump to level 3 from index 0 opens the
        // panel again for levels 2 and 3 later.
        ++*openedIndex;
    }
    SaveOpenedMonsters();
}

void NewMonsterPanel::ReplaceShowcase(const MonsterData& data) {
    if (FightSystem::Monsters::Monster* old = _activeMonster.Get()) {
        scene().Destroy(old->gameObject());
    }
    // Cleared before the early return, so a catalogue entry without a monster leaves no reference
    // to the destroyed copy.
    _activeMonster.Reset();
    if (!data.Monster()) {
        return;
    }
    engine::GameObject& copy = scene().Instantiate(data.Monster(), _spawnPoint.Get());
    _activeMonster.Reset(copy.GetComponent<FightSystem::Monsters::Monster>());
}

// Has side effects besides the answer: it plays the haptic and, for a new level, queues the
// presentation. The index comes by value, so the caller must advance it. With index 1, a merge to
// level 1 fails 1 < 1 and gives the light impact; level 2 passes and returns true.
bool NewMonsterPanel::MeleeMonsterSettings(MonsterSave monsterSave, int savedIndexLevel) {
    GameFrame::HapticFeedback& haptics = scene().Service<GameFrame::HapticFeedback>();
    if (!CheckLevel(savedIndexLevel, monsterSave.Level())) {
        haptics.LightImpact();
        return false;
    }
    // Listed before the delay starts, so the presentation outlasts this panel if the level is torn
    // down first.
    WaitingOfCurrentGame().merges.push_back(monsterSave);
    ScheduleShow(monsterSave);
    haptics.HeavyImpact();
    return true;
}

// The lambda holds its own copy of the merge, because the argument may refer to a list entry that
// Show erases later.
void NewMonsterPanel::ScheduleShow(const MonsterSave& monsterSave) {
    // Counted in real time, so a paused game still opens the panel; bound to this component
    // alone, because the panel's object stays hidden until the call runs.
    engine::TweenRunner::Of(scene())
        .DelayedCall(
            kShowDelay, [this, monsterSave] { Show(monsterSave); }, engine::TweenTime::Real)
        .SetTarget(*this);
}

// Looks at the parent, since the panel itself is hidden until Show runs. A panel without a parent
// counts as having its board shown, so it is never held back.
bool NewMonsterPanel::IsBoardShown() const {
    const engine::GameObject* panel = _thisPanel.Get();
    const engine::GameObject* board = panel ? panel->Parent() : nullptr;
    return board == nullptr || board->ActiveInHierarchy();
}

void NewMonsterPanel::Show(const MonsterSave& monsterSave) {
    // Checked before the list is touched: while the board is hidden the entry must stay listed for
    // the next level's panel.
    if (!IsBoardShown()) {
        ScheduleShow(monsterSave);  // the fight began within the delay: wait for the board
        return;
    }
    std::vector<MonsterSave>& waiting = WaitingOfCurrentGame().merges;
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        // Removes one match only. If two equal merges wait, each has its own delayed call, and
        // each call takes one entry.
        if (SameMerge(*it, monsterSave)) {
            waiting.erase(it);
            break;
        }
    }
    const MonsterData* data = nullptr;
    if (_monsterPool &&
        _monsterPool->TryGetMonsterData(monsterSave.MonsterType(), monsterSave.Level(), data)) {
        _monsterData = data;
    }
    if (_monsterData) {
        ChangeMonsterStatsUI(_monsterData->Name(), _monsterData->MaxHealth(),
                             _monsterData->Damage(), monsterSave.Level());
    }
    if (engine::GameObject* panel = _thisPanel.Get()) {
        panel->SetActive(true);
    }
    if (_audioDataManager) {
        _audioDataManager->PlayNewMonster();
    }
}

void NewMonsterPanel::ChangeMonsterStatsUI(const std::string& name, float health, float strength,
                                           int level) {
    if (engine::ui::Text* text = _healthText.Get()) {
        text->SetText(engine::FloatText(health));
    }
    if (engine::ui::Text* text = _strengthText.Get()) {
        text->SetText(engine::FloatText(strength));
    }
    if (engine::ui::Text* text = _levelText.Get()) {
        // Levels count from 0 in the data and from 1 on screen: level 2 reads "Level 3".
        text->SetText("Level " + std::to_string(level + 1));
    }
    if (engine::ui::Text* text = _nameText.Get()) {
        text->SetText(name);
    }
}

bool NewMonsterPanel::IsShown() const {
    const engine::GameObject* panel = _thisPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

void NewMonsterPanel::SaveOpenedMonsters() {
    engine::Services* services = engine::Services::Current();
    if (!services) {
        return;
    }
    engine::SettingsStore& settings = services->Settings();
    settings.SetInt(Constants::OPENED_MELEE_MONSTER_LEVEL, _meleeLevelIndex);
    settings.SetInt(Constants::OPENED_RANGED_MONSTER_LEVEL, _rangedLevelIndex);
    // Flushed at once, so the opened levels do not depend on a later save.
    settings.Flush();
}

}  // namespace MergeSystem::UI
