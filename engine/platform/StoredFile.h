#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/FileSystem.h"

namespace engine {

/// One file the game keeps in its data folder, with its last good copy beside it
/// ("name.last-good.ext"). It never loses what it held:
/// - A file that exists but cannot be read or does not hold what the reader expects is kept
///   aside ("name.broken.ext", never replacing an earlier one) with a log line, and the last good
///   copy is read in its place; only when both are broken does the owner start from defaults.
/// - A broken file that cannot be kept aside is never written over.
/// - Every write replaces the file atomically, and the replaced file becomes the last good copy.
/// - A failed write is logged once per cause, not at every attempt.
class StoredFile {
  public:
    /// Where the loaded text came from.
    enum class Source {
        Missing,   ///< Neither the file, a last good copy nor a kept-aside one exists: a first run.
        File,      ///< The file itself.
        LastGood,  ///< The file was missing or broken; its last good copy was read.
        Broken,    ///< Something stood there but nothing could be read: start from defaults.
    };
    /// Answers whether the text is what the owner expects (and takes it in when it is).
    using Reader = std::function<bool(const std::string& text)>;

    /// description names the file in log lines ("settings file", "save file"). folderLinks
    /// tells what a link standing where the file's folder belongs is: the data folder itself may
    /// be one (the player chose it), a folder inside it never is.
    StoredFile(std::filesystem::path path, std::string description,
               FileSystem::Links folderLinks = FileSystem::Links::Follow);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path LastGoodPath() const;

    /// Reads the file, or its last good copy when the file is missing or broken.
    Source Load(const Reader& read);
    /// Tells Load that whatever is missing stood in a broken place (its folder was not a folder):
    /// a missing file then reads as Broken, not as a first run.
    void SetPlaceWasBroken() { placeWasBroken_ = true; }

    /// Replaces the file with text, keeping the old one as the last good copy; a folder that is
    /// gone is made again first. False when the write failed (logged when the cause is new) or
    /// when the file must not be written over.
    bool Write(const std::string& text);
    /// Write, unless the file already holds text as far as this run knows and still stands.
    bool WriteIfChanged(const std::string& text);
    int WriteCount() const { return writeCount_; }
    /// Whether Load found anything of the file (the file, a last good or a kept-aside copy).
    bool FoundOnDisk() const { return foundOnDisk_; }

  private:
    enum class Attempt { Read, Absent, Broken };
    Attempt TryRead(const std::filesystem::path& path, const Reader& read);
    void KeepAside(const std::filesystem::path& path, const std::string& reason);
    bool HasKeptAsideCopy() const;
    std::optional<std::string> MakeFolderAgain();

    std::filesystem::path path_;
    std::string description_;
    FileSystem::Links folderLinks_;
    bool placeWasBroken_ = false;
    bool foundOnDisk_ = false;
    /// What the file holds as far as this run knows (read or written by it).
    std::optional<std::string> onDisk_;
    /// A broken file stands at path_ that could not be moved aside: it is never written over.
    bool mustNotOverwrite_ = false;
    std::string lastWriteError_;
    int writeCount_ = 0;
};

}  // namespace engine
