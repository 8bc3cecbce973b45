#include "engine/platform/Json.h"

#include <limits>

namespace engine::json {

std::optional<Json> Parse(const std::string& text) {
    int depth = 0;
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&](int level, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start ||
            event == Json::parse_event_t::array_start) {
            depth = level + 1;
            if (depth > kMaxDepth) {
                tooDeep = true;
                return false;
            }
        }
        return true;
    };
    Json value = Json::parse(text, limitDepth, false);
    if (tooDeep || value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

std::string Dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<bool> GetBool(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_boolean()) {
        return std::nullopt;
    }
    return object[key].get<bool>();
}

std::optional<int> GetInt(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        return std::nullopt;
    }
    const Json& member = object[key];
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
    return std::nullopt;
}

std::optional<double> GetNumber(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) {
        return std::nullopt;
    }
    return object[key].get<double>();
}

std::optional<std::string> GetString(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) {
        return std::nullopt;
    }
    return object[key].get<std::string>();
}

}  // namespace engine::json
