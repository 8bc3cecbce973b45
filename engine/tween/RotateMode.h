#pragma once

#include <string_view>

namespace engine {

/// How a rotation tween given in Euler angles (degrees) turns.
enum class RotateMode {
    Fast,           ///< To the target angles, the shortest way.
    FastBeyond360,  ///< To the target angles as written: 720 about y turns twice around.
    WorldAxisAdd,   ///< Adds the angles, as an amount, around the world axes.
    LocalAxisAdd,   ///< Adds the angles, as an amount, around the object's own axes.
};

/// Reads a mode from its name ("Fast", "FastBeyond360", "WorldAxisAdd", "LocalAxisAdd").
bool TryParseRotateMode(std::string_view name, RotateMode* out);

}  // namespace engine
