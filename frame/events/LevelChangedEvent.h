#pragma once

#include "engine/core/CallbackList.h"
#include "frame/events/LevelData.h"

namespace GameFrame {

/// Announces that a level template was just copied into the scene, with its data.
class LevelChangedEvent {
  public:
    engine::CallbackList<const LevelData&> OnLevelChanged;

    void Raise(const LevelData& levelData) const { OnLevelChanged.Raise(levelData); }
};

}  // namespace GameFrame
