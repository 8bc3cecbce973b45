/*
 * Turns text into Json values and back without exceptions, and reads typed values out of them.
 * Text passes a depth count before the library parses it; the readers then check kind and range
 * before converting, so a mismatch becomes an empty optional.
 */
#include "engine/platform/Json.h"

#include <algorithm>
#include <limits>

namespace engine::json {

namespace {

/// The deepest nesting of arrays and objects in the text, counted in one pass outside strings.
/// nlohmann's parser callback could bound the depth too, but with a callback it rescans the
/// parent array for every element, which makes long arrays quadratic.
int NestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside a string don't nest, and an escaped quote doesn't end it: the text
        // ["\"["] has depth 1.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> Parse(const std::string& text) {
    // Depth 64 still passes and 65 is refused, before the parser builds anything.
    if (NestingDepth(text) > kMaxDepth) {
        return std::nullopt;
    }
    // With exceptions off, malformed text yields a discarded value, which must be caught here
    // before a caller uses it.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

std::string Dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<bool> GetBool(const Json& object, const char* key) {
    // The order matters: operator[] on a const object requires the key to exist, so contains has
    // to come first.
    if (!object.is_object() || !object.contains(key) || !object[key].is_boolean()) {
        return std::nullopt;
    }
    return object[key].get<bool>();
}

std::optional<int> GetInt(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        return std::nullopt;
    }
    return AsInt(object[key]);
}

std::optional<int> AsInt(const Json& member) {
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as signed, 18446744073709551615 would become -1 and pass the range check below.
    if (member.is_number_unsigned()) {
        const auto value = member.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    if (member.is_number_integer()) {
        const auto value = member.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    // Floating-point values end up here too, so 3.0 gives nothing, though 3 is accepted.
    return std::nullopt;
}

std::optional<double> GetNumber(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) {
        return std::nullopt;
    }
    // Integers are accepted as well and converted; beyond 2^53 they may be rounded.
    return object[key].get<double>();
}

std::optional<std::string> GetString(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) {
        return std::nullopt;
    }
    return object[key].get<std::string>();
}

}  // namespace engine::json
