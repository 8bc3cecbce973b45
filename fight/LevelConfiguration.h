#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "fight/EnemyStruct.h"

/// The enemies of one level, in order, and for a start level the pose its enemies stand at.
/// A data asset, one per level.
class LevelConfiguration {
  public:
    LevelConfiguration() = default;
    LevelConfiguration(std::vector<EnemyStruct> enemies, bool isStartLevel,
                       const engine::Vec3& startPositionForChar,
                       const engine::Vec3& startRotationForChar)
        : _enemies(std::move(enemies)),
          _isStartLevel(isStartLevel),
          _startPositionForChar(startPositionForChar),
          _startRotationForChar(startRotationForChar) {}

    const std::vector<EnemyStruct>& Enemies() const { return _enemies; }
    /// The enemies of a start level stand still at the start pose.
    bool IsStartLevel() const { return _isStartLevel; }
    /// World position of the enemies of a start level.
    const engine::Vec3& StartPositionForChar() const { return _startPositionForChar; }
    /// Their rotation, in degrees about x, y and z.
    const engine::Vec3& StartRotationForChar() const { return _startRotationForChar; }

  private:
    std::vector<EnemyStruct> _enemies;
    bool _isStartLevel = false;
    engine::Vec3 _startPositionForChar{0.0f};
    engine::Vec3 _startRotationForChar{0.0f};
};
