/*
 * Turns the exact, case-sensitive spelling of a loop type into its value; an unknown name returns
 * false before out is touched.
 */
#include "engine/tween/LoopType.h"

#include <string_view>

namespace engine {

bool TryParseLoopType(std::string_view name, LoopType* out) {
    LoopType type;
    if (name == "Restart") {
        type = LoopType::Restart;
    } else if (name == "Yoyo") {
        type = LoopType::Yoyo;
    } else if (name == "Incremental") {
        type = LoopType::Incremental;
    } else {
        return false;
    }
    // A null out is allowed and leaves a plain check of the name.
    if (out) {
        *out = type;
    }
    return true;
}

}  // namespace engine
