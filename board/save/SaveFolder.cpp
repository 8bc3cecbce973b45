/*
 * Builds the save path from the data folder of the current services and keeps it in one
 * function-local value until a reset. The comparison builds its path with the same helpers, so a
 * mere difference in trailing slashes does not count as another folder.
 */
#include "board/save/SaveFolder.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"

namespace {

std::optional<std::string>& ComputedFolder() {
    static std::optional<std::string> folder;
    return folder;
}

std::string CurrentDataFolder() {
    const engine::Services* services = engine::Services::Current();
    std::string folder = services ? services->DataFolder().string() : std::string();
    // "/data//" becomes "/data", while a lone "/" stays, since the size must be above 1.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string FolderIn(const std::string& dataFolder) {
    return (dataFolder.empty() ? std::string(".") : dataFolder) + "/" + SaveFolder::kFolderName +
           "/";
}

std::string DataFolderWithoutTrailingSeparator() {
    std::string folder = CurrentDataFolder();
    if (folder.empty()) {
        // Without a data folder the saves would land at the file system's root.
        engine::Log::Error("There is no persistent data folder; saves go to the working folder.");
        folder = ".";
    }
    return folder;
}

}  // namespace

const std::string& SaveFolder::SAVE_FOLDER() {
    std::optional<std::string>& folder = ComputedFolder();
    if (!folder) {
        folder = FolderIn(DataFolderWithoutTrailingSeparator());
    }
    return *folder;
}

void SaveFolder::ResetForTests() {
    ComputedFolder().reset();
}

bool SaveFolder::MatchesCurrentDataFolder() {
    const std::optional<std::string>& folder = ComputedFolder();
    // An empty data folder gives "./Saves/" here too, equal to the stored fallback, and the error
    // is not logged again.
    return !folder || *folder == FolderIn(CurrentDataFolder());
}
