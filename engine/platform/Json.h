#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

/// Helpers for untrusted JSON: parsing never throws, nesting is bounded, members are read only
/// after their type was checked, and text is written with invalid UTF-8 replaced.
namespace json {

constexpr int kMaxDepth = 64;

/// The parsed value, or nothing for malformed or too deeply nested text.
std::optional<Json> Parse(const std::string& text);
/// Text of a value; invalid UTF-8 in strings is replaced. indent < 0 writes one line.
std::string Dump(const Json& value, int indent = -1);

/// Typed member reads that answer nothing when the member is missing or of another type.
std::optional<bool> GetBool(const Json& object, const char* key);
/// An integer member that fits in 32 bits.
std::optional<int> GetInt(const Json& object, const char* key);
/// The value as an integer that fits in 32 bits. Keys may hold NUL characters, which a
/// const char* key would cut short: read members of untrusted objects by value with this.
std::optional<int> AsInt(const Json& value);
std::optional<double> GetNumber(const Json& object, const char* key);
std::optional<std::string> GetString(const Json& object, const char* key);

}  // namespace json
}  // namespace engine
