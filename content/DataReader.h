#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Json.h"

namespace content {

/// Reads of the content JSON files. A member that is missing or of the wrong type leaves the
/// value it would fill as it was, so every file only overrides the defaults it names.
namespace reader {

/// The document of a content file, or nothing (with a warning) when the file is missing or is
/// not a JSON object.
std::optional<engine::Json> ReadFile(const std::filesystem::path& path);

/// An object member, or null when it is absent or of another type.
const engine::Json* Section(const engine::Json& object, const char* key);
/// An array member, or null when it is absent or of another type.
const engine::Json* List(const engine::Json& object, const char* key);

/// A finite number, clamped into [low, high].
void Read(const engine::Json& object, const char* key, float& value, float low, float high);
/// A 32-bit integer, clamped into [low, high].
void Read(const engine::Json& object, const char* key, int& value, int low, int high);
void Read(const engine::Json& object, const char* key, bool& value);
void Read(const engine::Json& object, const char* key, std::string& value);

/// A glm vector written as an array of exactly its length of finite numbers; each part is kept
/// within ±1e6 so that no later sum of them overflows. Any bad part keeps the whole vector.
template <class Vector>
requires requires {
    Vector::length();
}
void Read(const engine::Json& object, const char* key, Vector& value) {
    constexpr double kLimit = 1e6;
    const engine::Json* list = List(object, key);
    if (!list || list->size() != static_cast<std::size_t>(Vector::length())) {
        return;
    }
    Vector read = value;
    for (int i = 0; i < Vector::length(); ++i) {
        const engine::Json& part = (*list)[static_cast<std::size_t>(i)];
        if (!part.is_number() || !std::isfinite(part.get<double>())) {
            return;
        }
        read[i] = static_cast<float>(std::clamp(part.get<double>(), -kLimit, kLimit));
    }
    value = read;
}

}  // namespace reader
}  // namespace content
