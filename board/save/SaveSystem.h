#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/save/SaveFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/StoredFile.h"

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
    Missing,   ///< No file and no last good copy: the ordinary first run.
    Loaded,    ///< The file was read.
    Restored,  ///< The file was missing or broken; its last good copy was read.
    Broken,    ///< Something stood there but nothing could be read; it was kept aside.
};

/// Keeps one value as pretty-printed JSON in one text file of the save folder, with a last
/// good copy beside it. Every write replaces the whole file atomically, so a crash or a full
/// disk leaves the old content or the new one. A file that cannot be read back is kept aside,
/// never deleted nor written over (engine::StoredFile).
template <Saveable T>
class SaveSystem {
  public:
    static constexpr int kIndent = 4;

    /// Keeps the name (without extension) and makes sure the save folder stands, creating it
    /// when missing. Something else in its place is kept aside; the file then counts as broken.
    explicit SaveSystem(std::string fileName)
        : _fileName(std::move(fileName)),
          _file(FilePath(), "save file", engine::FileSystem::Links::MoveAside) {
        std::filesystem::path movedAside;
        const std::optional<std::string> error = engine::FileSystem::EnsureFolder(
            SaveFolder::SAVE_FOLDER(), movedAside, engine::FileSystem::Links::MoveAside);
        if (!movedAside.empty()) {
            engine::Log::Error("The save folder " + SaveFolder::SAVE_FOLDER() +
                               " was not a folder; it was kept aside as " + movedAside.string() +
                               ".");
            _file.SetPlaceWasBroken();
        }
        if (error) {
            engine::Log::Error("Cannot make the save folder: " + *error);
        }
    }

    /// The file's full path: the save folder, the name and ".txt".
    std::string FilePath() const { return SaveFolder::SAVE_FOLDER() + _fileName + ".txt"; }

    /// Replaces the file's content with the value. False (and a log line when the cause is new)
    /// when the write failed; the old file is then untouched.
    bool Save(const T& value) { return _file.Write(Text(value)); }

    /// The text Save writes for a value.
    static std::string Text(const T& value) {
        const nlohmann::ordered_json json = value.ToJson();
        return json.dump(kIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
               "\n";
    }

    /// The value in the file (or its last good copy); false and the default value when there is
    /// none to read.
    bool TryLoad(T& value) {
        const SaveLoadResult result = Load(value);
        return result == SaveLoadResult::Loaded || result == SaveLoadResult::Restored;
    }

    /// Like TryLoad, telling a missing file from a broken one and from a restored one.
    SaveLoadResult Load(T& value) {
        value = T();
        const engine::StoredFile::Source source = _file.Load([&value](const std::string& text) {
            const std::optional<engine::Json> json = engine::json::Parse(text);
            std::optional<T> loaded = json ? T::FromJson(*json) : std::nullopt;
            if (loaded) {
                value = std::move(*loaded);
            }
            return loaded.has_value();
        });
        switch (source) {
            case engine::StoredFile::Source::File:
                return SaveLoadResult::Loaded;
            case engine::StoredFile::Source::LastGood:
                return SaveLoadResult::Restored;
            case engine::StoredFile::Source::Missing:
                return SaveLoadResult::Missing;
            default:
                return SaveLoadResult::Broken;
        }
    }

    int WriteCount() const { return _file.WriteCount(); }
    /// The file itself, for a commit of several files at once.
    engine::StoredFile& File() { return _file; }

  private:
    std::string _fileName;
    engine::StoredFile _file;
};
