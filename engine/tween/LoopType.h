#pragma once

#include <string_view>

namespace engine {

/// How the passes of a looping tween follow each other.
enum class LoopType {
    Restart,      ///< Every pass starts again from the start value.
    Yoyo,         ///< Passes go forth and back: every second pass plays backwards.
    Incremental,  ///< Every pass starts where the last one ended and adds the same change again.
};

/// Reads a loop type from its name ("Restart", "Yoyo", "Incremental"); false for another name.
bool TryParseLoopType(std::string_view name, LoopType* out);

}  // namespace engine
