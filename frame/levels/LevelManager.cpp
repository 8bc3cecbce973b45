/*
 * Keeps one copy of a level template in the scene and the stored index in step with it. Moving on
 * or back first picks an index, then takes the template at that index, and then goes through
 * LoadCurrent, which swaps the copies, announces the new one and stores the index. Once a template
 * has been taken, LoadCurrent alone repeats the same level.
 */
#include "frame/levels/LevelManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "frame/levels/LevelController.h"

namespace GameFrame {

void LevelManager::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.levelManagerData, "the level manager has no level data");
    ENGINE_ASSERT(authoring.levelChangedEvent, "the level manager has no level-changed channel");
    _levelManagerData = authoring.levelManagerData;
    _levelChangedEvent = authoring.levelChangedEvent;
}

// The loading methods call this first and leave index and scene untouched on false; the code after
// it relies on existing data and at least one template.
bool LevelManager::HasLevels() const {
    if (_levelManagerData && !_levelManagerData->LevelArray().empty()) {
        return true;
    }
    engine::Log::Error("Level Manager does not have level templates");
    return false;
}

void LevelManager::Initialization() {
    if (!_levelManagerData) {
        return;
    }
    _lastLevelIndex = static_cast<std::int32_t>(_levelManagerData->LevelArray().size()) - 1;
    // SetLevelIndex clamps to this limit, which starts at 0; left unset, each load would store
    // index 0.
    _levelManagerData->maxLevelIndex = _lastLevelIndex;
    _currentLevelIndex = _levelManagerData->LevelIndex();
}

void LevelManager::LoadCurrent() {
    if (!HasLevels()) {
        return;
    }
    // Empty only until the first load. With 5 templates, a stored index of 9 becomes 4 here.
    if (!_currentLevel) {
        // Only the first load of a run brings a stored index into range.
        _currentLevelIndex = std::clamp(_currentLevelIndex, 0, std::max(_lastLevelIndex, 0));
        TakeTemplateOfCurrentIndex();
    }
    if (engine::GameObject* previous = _prevLevel.Get()) {
        // At once, so that the new copy's creation hooks never meet the old copy.
        scene().DestroyImmediate(*previous);
    }
    engine::GameObject& copy = scene().Instantiate(_currentLevel, &gameObject());
    // Listeners run before the two steps below, so during the announcement CurrentLevelObject()
    // does not yet return the new copy and the stored index is still the previous one.
    AnnounceLevel(copy);
    _prevLevel.Reset(&copy);
    _levelManagerData->SetLevelIndex(_currentLevelIndex);
}

void LevelManager::LoadNextLevel() {
    if (!HasLevels()) {
        return;
    }
    if (_levelManagerData->LevelRandomMode()) {
        _currentLevelIndex = DrawEarlierLevelIndex();
    } else if (++_currentLevelIndex > _lastLevelIndex) {
        // With 5 templates the last index is 4: stepping from 4 gives 5, so an index from 0 to 3
        // is drawn instead.
        _currentLevelIndex = DrawEarlierLevelIndex();
    }
    TakeTemplateOfCurrentIndex();
    LoadCurrent();
}

void LevelManager::ReloadCurrent() {
    LoadCurrent();
}

void LevelManager::LoadPrev() {
    if (!HasLevels()) {
        return;
    }
    if (--_currentLevelIndex < 0) {
        _currentLevelIndex = _lastLevelIndex;
    }
    TakeTemplateOfCurrentIndex();
    LoadCurrent();
}

std::int32_t LevelManager::DrawEarlierLevelIndex() const {
    return engine::Random::Global().Range(0, _lastLevelIndex);
}

// Needs a non-empty list, since an empty one would give std::clamp an upper bound of -1, below its
// lower bound.
void LevelManager::TakeTemplateOfCurrentIndex() {
    const auto& levels = _levelManagerData->LevelArray();
    // The count may differ from the one Initialization saw if it never ran; stay inside.
    const auto last = static_cast<std::int32_t>(levels.size()) - 1;
    _currentLevelIndex = std::clamp(_currentLevelIndex, 0, last);
    _currentLevel = levels[static_cast<std::size_t>(_currentLevelIndex)];
}

void LevelManager::AnnounceLevel(engine::GameObject& copy) const {
    const LevelController* controller = copy.GetComponent<LevelController>();
    if (controller == nullptr) {
        engine::Log::Error("Level template does not have a LevelController on its root " +
                           copy.Name());
        // The copy stays in the scene and its index is still stored; only the announcement is left
        // out.
        return;
    }
    if (_levelChangedEvent && controller->LevelData()) {
        _levelChangedEvent->Raise(*controller->LevelData());
    }
}

}  // namespace GameFrame
