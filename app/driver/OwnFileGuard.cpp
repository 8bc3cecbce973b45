#include "app/driver/OwnFileGuard.h"

#include <system_error>

#include "board/save/SaveFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/StoredFileJournal.h"

namespace app {
namespace {

/// Whether a name at the top of the data folder is one the game keeps: a stored file or one of
/// its copies ("settings.json", "settings.last-good.json", "settings.broken-2.json", the
/// journal's), or the save folder and its kept-aside copies ("Saves", "Saves.broken").
bool IsKeptName(const std::string& name) {
    const std::string settingsStem =
        std::filesystem::path(engine::SettingsStore::kFileName).stem().string() + ".";
    const std::string journalStem =
        std::filesystem::path(engine::StoredFileJournal::kFileName).stem().string() + ".";
    return name.starts_with(settingsStem) || name.starts_with(journalStem) ||
           name.starts_with(SaveFolder::kFolderName);
}

/// The first part of file's path inside folder (links resolved), or empty when outside.
std::string TopNameInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(file, error);
    const std::filesystem::path outer =
        error ? std::filesystem::path() : std::filesystem::weakly_canonical(folder, error);
    if (error || !engine::FileSystem::IsInside(inner, outer)) {
        return {};
    }
    const std::filesystem::path relative = inner.lexically_relative(outer);
    return relative.empty() ? std::string() : relative.begin()->string();
}

}  // namespace

std::optional<std::string> OwnFileRefusal(const std::filesystem::path& file,
                                          const std::filesystem::path& dataFolder) {
    const engine::PathKind kind = engine::FileSystem::KindOf(file);
    if (engine::FileSystem::IsLink(file) ||
        (kind != engine::PathKind::Missing && kind != engine::PathKind::RegularFile)) {
        return "names something that is not a plain file.";
    }
    if (dataFolder.empty()) {
        return std::nullopt;
    }
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    if (engine::FileSystem::SamePlace(absolute, dataFolder) ||
        IsKeptName(TopNameInside(absolute, dataFolder))) {
        return "names one of the game's own stored files.";
    }
    return std::nullopt;
}

}  // namespace app
