#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "board/SaveFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Json.h"

/// A value that a SaveSystem can keep: it writes itself as JSON and reads itself back,
/// answering nothing for JSON of another shape.
template <class T>
concept Saveable = std::default_initializable<T> &&
    requires(const T& value, const engine::Json& json) {
    { value.ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
    { T::FromJson(json) } -> std::same_as<std::optional<T>>;
};

/// What a load found.
enum class SaveLoadResult {
    Missing,  ///< No file: the ordinary first run.
    Loaded,   ///< The file was read.
    Broken,   ///< The file could not be read or is not of the value's shape; it was moved aside.
};

/// Keeps one value as pretty-printed JSON in one text file of the save folder. Every write
/// replaces the whole file atomically, so a crash or a full disk leaves the old content or the
/// new one. A file that cannot be read back is moved aside beside itself, never deleted.
template <Saveable T>
class SaveSystem {
  public:
    static constexpr int kIndent = 4;

    /// Keeps the name (without extension) and creates the save folder when it is missing.
    explicit SaveSystem(std::string fileName) : _fileName(std::move(fileName)) {
        std::error_code error;
        std::filesystem::create_directories(SaveFolder::SAVE_FOLDER(), error);
        if (error) {
            engine::Log::Error("Cannot create the save folder " + SaveFolder::SAVE_FOLDER() + ": " +
                               error.message());
        }
    }

    /// The file's full path: the save folder, the name and ".txt".
    std::string FilePath() const { return SaveFolder::SAVE_FOLDER() + _fileName + ".txt"; }

    /// Replaces the file's content with the value. False (and a log line) when the write
    /// failed; the old file is then untouched.
    bool Save(const T& value) const {
        const nlohmann::ordered_json json = value.ToJson();
        const std::string text =
            json.dump(kIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return engine::AtomicFile::Write(FilePath(), text + "\n");
    }

    /// The value in the file; false and the default value when there is none to read.
    bool TryLoad(T& value) const { return Load(value) == SaveLoadResult::Loaded; }

    /// Like TryLoad, telling a missing file from a broken one. A broken file is moved aside
    /// with an error in the log.
    SaveLoadResult Load(T& value) const {
        value = T();
        const std::filesystem::path path = FilePath();
        std::error_code error;
        if (!std::filesystem::exists(path, error) && !error) {
            return SaveLoadResult::Missing;
        }
        const std::optional<std::string> text = engine::AtomicFile::Read(path);
        if (!text) {
            return SetAside(path, "it cannot be read");
        }
        const std::optional<engine::Json> json = engine::json::Parse(*text);
        if (!json) {
            return SetAside(path, "it is not JSON");
        }
        std::optional<T> loaded = T::FromJson(*json);
        if (!loaded) {
            return SetAside(path, "its content is not of the expected shape");
        }
        value = std::move(*loaded);
        return SaveLoadResult::Loaded;
    }

  private:
    static SaveLoadResult SetAside(const std::filesystem::path& path, const std::string& reason) {
        const std::filesystem::path aside = engine::AtomicFile::MoveAside(path);
        const std::string where = aside.empty() ? "it could not be moved aside"
                                                : "it was moved aside to " + aside.string();
        engine::Log::Error("The save file " + path.string() + " is broken (" + reason + "); " +
                           where + " and the game goes on without it.");
        return SaveLoadResult::Broken;
    }

    std::string _fileName;
};
