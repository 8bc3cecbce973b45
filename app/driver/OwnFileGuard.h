#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// Why a file the game makes for the player (a screenshot, a recording) may not be written at
/// file, or nothing when it may. It must not be one of the game's own stored files (the settings
/// file, the journal and their copies, anything in the save folder or a kept-aside copy of it),
/// and whatever stands there must be a plain file, not a link: opening a pipe for writing would
/// block the game. The answer completes a sentence
/// that starts with the path's name ("The path ...").
std::optional<std::string> OwnFileRefusal(const std::filesystem::path& file,
                                          const std::filesystem::path& dataFolder);

}  // namespace app
