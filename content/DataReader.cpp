/*
 * Looks up members of parsed content files by key and copies them into variables that already hold
 * their defaults. ReadFile gives the document, Section and List step down into it, and the Read
 * overloads take a value only when the key holds a usable one, so a caller needs no error handling
 * of its own. The pointers handed out point into the document, which has to outlive them.
 */
#include "content/DataReader.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace content::reader {

using engine::Json;

namespace {

const Json* Member(const Json& object, const char* key, bool (Json::*is)() const) {
    // The key is checked first, so the index is reached only for a member that is there.
    return object.contains(key) && (object[key].*is)() ? &object[key] : nullptr;
}

}  // namespace

std::optional<Json> ReadFile(const std::filesystem::path& path) {
    const engine::FileRead file = engine::FileSystem::ReadRegular(path);
    if (file.status != engine::FileRead::Status::Read) {
        engine::Log::Warning("Content file is missing, defaults are used: " + path.string());
        return std::nullopt;
    }
    std::optional<Json> document = engine::json::Parse(file.text);
    if (!document || !document->is_object()) {
        engine::Log::Warning("Content file is not a JSON object, defaults are used: " +
                             path.string());
        return std::nullopt;
    }
    return document;
}

const Json* Section(const Json& object, const char* key) {
    return Member(object, key, &Json::is_object);
}

const Json* List(const Json& object, const char* key) {
    return Member(object, key, &Json::is_array);
}

void Read(const Json& object, const char* key, float& value, float low, float high) {
    const std::optional<double> number = engine::json::GetNumber(object, key);
    // NaN would pass through std::clamp unchanged, so it is turned away here; 1e300 with a high of
    // 10 does pass and becomes 10.
    if (number && std::isfinite(*number)) {
        // Clamped before narrowing: a double beyond the float range has no float value.
        value = static_cast<float>(
            std::clamp(*number, static_cast<double>(low), static_cast<double>(high)));
    }
}

void Read(const Json& object, const char* key, int& value, int low, int high) {
    if (const std::optional<int> number = engine::json::GetInt(object, key)) {
        value = std::clamp(*number, low, high);
    }
}

void Read(const Json& object, const char* key, bool& value) {
    if (const std::optional<bool> flag = engine::json::GetBool(object, key)) {
        value = *flag;
    }
}

void Read(const Json& object, const char* key, std::string& value) {
    if (std::optional<std::string> text = engine::json::GetString(object, key)) {
        value = std::move(*text);
    }
}

}  // namespace content::reader
