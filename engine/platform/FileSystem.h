#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What stands at a path. A link counts as what it points to; a link that points nowhere, a
/// device, a pipe or a socket is Other.
enum class PathKind { Missing, RegularFile, Folder, Other };

/// What reading a stored file found.
struct FileRead {
    enum class Status {
        Read,        ///< text holds the whole content.
        Missing,     ///< Nothing at the path.
        NotRegular,  ///< A folder, device, pipe, socket or dangling link stands there.
        TooLarge,    ///< Larger than the cap: not a file the game wrote.
        Unreadable,  ///< It exists but cannot be opened or read (no permission, I/O error).
    };
    Status status = Status::Missing;
    std::string text;
    /// Why it was not read, for the log.
    std::string error;
};

/// The steps of a write that a test can make fail (FileSystem::FailForTests).
enum class FileStep { Write, Sync, Rename, MakeFolder };

/// Every file-system operation of the game, in one place. The POSIX calls used here are not all
/// there on every platform (the web build's file system has no renameat2 and refuses hard
/// links); each such step has a fallback that keeps the same guarantees where it can.
class FileSystem {
  public:
    /// No file the game keeps grows near this; anything larger is refused unread.
    static constexpr std::size_t kMaxStoredFileBytes = 8u << 20;

    static PathKind KindOf(const std::filesystem::path& path);
    /// Whether a symbolic link stands at path itself (its target is not looked at).
    static bool IsLink(const std::filesystem::path& path);

    /// Reads a regular file of at most maxBytes. Never blocks: a pipe or device at the path is
    /// refused without reading from it, and the read stops after maxBytes. A link at the path
    /// is not followed: it reads as NotRegular.
    static FileRead ReadRegular(const std::filesystem::path& path,
                                std::size_t maxBytes = kMaxStoredFileBytes);

    /// Replaces the content of path atomically: a new temporary file in the same folder, written
    /// and synced, renamed over the old one, then the folder synced. A crash at any moment leaves
    /// the old content or the new one. When previous is given and an old file exists, the old
    /// file itself becomes previous (renamed or linked, never copied), so keeping it costs no
    /// extra write. Answers the error text, or nothing on success.
    static std::optional<std::string> Replace(const std::filesystem::path& path,
                                              std::string_view bytes,
                                              const std::filesystem::path& previous = {});

    /// Writes bytes to a file that did not exist before, never replacing one: the first free
    /// name of "stem.tag.ext", "stem.tag-2.ext", ... beside path. Answers the new path, or empty
    /// (with error set) on failure.
    static std::filesystem::path CreateBeside(const std::filesystem::path& path,
                                              std::string_view tag, std::string_view bytes,
                                              std::string& error);

    /// Moves whatever stands at path (file, folder, pipe, link) aside to the first free name of
    /// "stem.broken.ext", "stem.broken-2.ext", ..., never replacing an earlier one. Answers the
    /// new path, or empty (with error set) on failure.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

    /// What EnsureFolder does with a link standing where the folder belongs.
    enum class Links { Follow, MoveAside };
    /// Makes sure a folder stands at path, creating missing parents. Something else standing
    /// there is moved aside first (a link too, with Links::MoveAside: a folder inside the data
    /// folder is never written through a link); movedAside then names where it went. Answers the
    /// error text, or nothing on success.
    static std::optional<std::string> EnsureFolder(const std::filesystem::path& path,
                                                   std::filesystem::path& movedAside,
                                                   Links links = Links::Follow);
    /// Removes a file (never a folder) and syncs its folder; true when nothing stands there.
    static bool RemoveFile(const std::filesystem::path& path);

    /// Whether two paths name the same file or folder (links resolved, also for a path that does
    /// not exist yet: its folder is resolved).
    static bool SamePlace(const std::filesystem::path& a, const std::filesystem::path& b);
    /// Whether path lies inside folder or is folder itself (links resolved).
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

    /// The name beside path with a tag before the extension: "a/name.tag.ext".
    static std::filesystem::path Beside(const std::filesystem::path& path, std::string_view tag);

    /// Test seam: from now on every step of that kind fails (with an I/O error, or "no space"
    /// for a write) on each path whose file name contains namePart, until StopFailingForTests.
    static void FailForTests(FileStep step, std::string namePart);
    static void StopFailingForTests();
};

}  // namespace engine
