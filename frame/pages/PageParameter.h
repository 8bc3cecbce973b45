#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Trackable.h"

namespace GameFrame {

/// One loosely typed value handed to a page when it opens: a truth value, a 32-bit integer or a
/// handle to an object or component.
using PageParameter = std::variant<bool, std::int32_t, engine::Ref<engine::Trackable>>;
/// The ordered values of one page switch; each page defines what it reads. Empty, never absent.
using PageParameters = std::vector<PageParameter>;

/// The truth value at index, or nothing when the list is shorter or holds another kind there.
inline std::optional<bool> BoolAt(const PageParameters& parameters, std::size_t index) {
    if (index >= parameters.size()) {
        return std::nullopt;
    }
    if (const bool* value = std::get_if<bool>(&parameters[index])) {
        return *value;
    }
    return std::nullopt;
}

/// The integer at index, or nothing when the list is shorter or holds another kind there.
inline std::optional<std::int32_t> IntAt(const PageParameters& parameters, std::size_t index) {
    if (index >= parameters.size()) {
        return std::nullopt;
    }
    if (const std::int32_t* value = std::get_if<std::int32_t>(&parameters[index])) {
        return *value;
    }
    return std::nullopt;
}

}  // namespace GameFrame
