/*
 * Compares a name, case included, with the four spellings of the rotate modes in turn and hands
 * back the matching value.
 */
#include "engine/tween/RotateMode.h"

#include <string_view>

namespace engine {

bool TryParseRotateMode(std::string_view name, RotateMode* out) {
    RotateMode mode;
    if (name == "Fast") {
        mode = RotateMode::Fast;
    } else if (name == "FastBeyond360") {
        mode = RotateMode::FastBeyond360;
    } else if (name == "WorldAxisAdd") {
        mode = RotateMode::WorldAxisAdd;
    } else if (name == "LocalAxisAdd") {
        mode = RotateMode::LocalAxisAdd;
    } else {
        return false;
    }
    // Reached only for a known name; a null out just asks whether the name is valid.
    if (out) {
        *out = mode;
    }
    return true;
}

}  // namespace engine
