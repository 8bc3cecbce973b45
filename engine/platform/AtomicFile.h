#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Files the game writes are replaced the way mature engines do it: a temporary file in the
/// same folder, flushed and synced, renamed over the old one, then the folder synced. A crash
/// at any moment leaves the old content or the new one, never half of either.
class AtomicFile {
public:
    /// Writes text to path atomically, creating missing folders; false (and a log line) when any
    /// step fails, in which case the old file is untouched.
    static bool Write(const std::filesystem::path& path, const std::string& text);
    /// The whole content of a file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    /// Moves an unreadable file aside beside itself ("name.broken.ext", then "name.broken-2.ext",
    /// ...), never overwriting an earlier one. Returns the new path, or empty on failure.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

}  // namespace engine
