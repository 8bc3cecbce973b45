#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "frame/events/LevelChangedEvent.h"
#include "frame/levels/LevelManagerData.h"

namespace GameFrame {

/// Copies level templates into the scene, one at a time, and moves the level index on.
class LevelManager : public engine::Component {
  public:
    /// Every member is required.
    struct Authoring {
        /// The level templates and the stored index.
        std::shared_ptr<LevelManagerData> levelManagerData;
        /// Raised with the level's data whenever a level copy is loaded.
        std::shared_ptr<LevelChangedEvent> levelChangedEvent;
    };
    void Configure(const Authoring& authoring);

    /// Takes the template count and the stored level index (not yet brought into range).
    void Initialization();
    /// Replaces the live level copy with a fresh copy of the current template.
    void LoadCurrent();
    /// Goes on to the next template; after the last one, to a random earlier one.
    void LoadNextLevel();
    /// Copies the same template again.
    void ReloadCurrent();
    /// Goes back one template, wrapping to the last (for a button of the authoring data).
    void LoadPrev();

    std::int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
    /// The live level copy; null before the first load.
    engine::GameObject* CurrentLevelObject() const { return _prevLevel.Get(); }

  private:
    bool HasLevels() const;
    /// A uniform index in [0, _lastLevelIndex): the last template is never drawn.
    std::int32_t DrawEarlierLevelIndex() const;
    void TakeTemplateOfCurrentIndex();
    void AnnounceLevel(engine::GameObject& copy) const;

    std::shared_ptr<LevelManagerData> _levelManagerData;
    std::shared_ptr<LevelChangedEvent> _levelChangedEvent;
    std::int32_t _currentLevelIndex = 0;
    engine::TemplatePtr _currentLevel;
    engine::Ref<engine::GameObject> _prevLevel;
    std::int32_t _lastLevelIndex = 0;
};

}  // namespace GameFrame
