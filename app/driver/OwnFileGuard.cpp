#include "app/driver/OwnFileGuard.h"

#include <system_error>

#include "board/save/SaveFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"

namespace app {

std::optional<std::string> OwnFileRefusal(const std::filesystem::path& file,
                                          const std::filesystem::path& dataFolder) {
    const engine::PathKind kind = engine::FileSystem::KindOf(file);
    if (kind != engine::PathKind::Missing && kind != engine::PathKind::RegularFile) {
        return "names something that is not a plain file.";
    }
    if (dataFolder.empty()) {
        return std::nullopt;
    }
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    const std::string settingsStem =
        std::filesystem::path(engine::SettingsStore::kFileName).stem().string() + ".";
    const bool settingsFile = engine::FileSystem::SamePlace(absolute.parent_path(), dataFolder) &&
                              absolute.filename().string().starts_with(settingsStem);
    if (settingsFile ||
        engine::FileSystem::IsInside(absolute, dataFolder / SaveFolder::kFolderName) ||
        engine::FileSystem::SamePlace(absolute, dataFolder)) {
        return "names one of the game's own stored files.";
    }
    return std::nullopt;
}

}  // namespace app
