#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Template.h"

namespace GameFrame {

/// The level templates, with the level index and the random-mode switch kept in the settings
/// store.
class LevelManagerData {
  public:
    static constexpr const char* LEVEL_KEY_NAME = "Level";
    static constexpr const char* LEVEL_RANDOM_MODE_KEY = "LevelRandomMode";

    explicit LevelManagerData(std::vector<engine::TemplatePtr> levelArray)
        : _levelArray(std::move(levelArray)) {}

    /// The index of the last level template; LevelManager sets it to the count - 1.
    std::int32_t maxLevelIndex = 0;

    /// The stored level index; 0 when nothing is stored.
    std::int32_t LevelIndex() const;
    /// Clamps to [0, maxLevelIndex] and stores.
    void SetLevelIndex(std::int32_t value);

    /// True when 1 is stored under "LevelRandomMode".
    bool LevelRandomMode() const;
    void SetLevelRandomMode(bool value);

    const std::vector<engine::TemplatePtr>& LevelArray() const { return _levelArray; }

    /// Stores the last written index and switch again (for a button of the authoring data).
    void SaveLevels();

  private:
    std::int32_t _levelIndex = 0;
    bool _levelRandomMode = false;
    std::vector<engine::TemplatePtr> _levelArray;
};

}  // namespace GameFrame
