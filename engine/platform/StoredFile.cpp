/*
 * Loads and writes one text file, falling back to older text when the newest cannot be used. Load
 * tries the unapplied journal text, then the file, then the last good copy, and the caller's
 * reader judges each. Write restores the folder, moves a link out of the way and then replaces the
 * file. Both rely on onDisk_, the text known to be in the file, and on mustNotOverwrite_, which
 * blocks writing once a file could not be kept aside.
 */
#include "engine/platform/StoredFile.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/StoredFileJournal.h"

namespace engine {

StoredFile::StoredFile(std::filesystem::path path, std::string description,
                       FileSystem::Links folderLinks)
    : path_(std::move(path)), description_(std::move(description)), folderLinks_(folderLinks) {}

std::filesystem::path StoredFile::LastGoodPath() const {
    return FileSystem::Beside(path_, "last-good");
}

// The reader may run up to three times in one load, so it must leave its owner unchanged whenever
// it answers false.
StoredFile::Source StoredFile::Load(const Reader& read) {
    onDisk_.reset();
    foundOnDisk_ = true;
    if (const std::optional<std::string> journal = StoredFileJournal::UnappliedText(path_);
        journal && read(*journal)) {
        Log::Warning("The " + description_ + " " + path_.string() +
                     " was taken from the journal that could not be applied.");
        return Source::LastGood;  // the owner writes it again, as for a last good copy
    }
    const Attempt file = TryRead(path_, read);
    if (file == Attempt::Read) {
        return Source::File;
    }
    const std::filesystem::path lastGood = LastGoodPath();
    const Attempt copy = TryRead(lastGood, read);
    if (copy == Attempt::Read) {
        Log::Warning("The " + description_ + " " + path_.string() +
                     " was taken from its last good copy " + lastGood.string() + ".");
        return Source::LastGood;
    }
    // Missing means a true first start. If an earlier run moved both files aside, both are absent
    // now, but the kept-aside copy makes the answer Broken, and foundOnDisk_ stays true.
    if (file == Attempt::Absent && copy == Attempt::Absent && !placeWasBroken_ &&
        !HasKeptAsideCopy()) {
        foundOnDisk_ = false;
        return Source::Missing;
    }
    Log::Error("The " + description_ + " " + path_.string() +
               " and its last good copy cannot be read; the game starts from defaults.");
    return Source::Broken;
}

StoredFile::Attempt StoredFile::TryRead(const std::filesystem::path& path, const Reader& read) {
    const FileRead found = FileSystem::ReadRegular(path);
    switch (found.status) {
        case FileRead::Status::Missing:
            return Attempt::Absent;
        case FileRead::Status::Read:
            if (read(found.text)) {
                // Text from the last good copy is not what path_ holds. Remembering it would let
                // WriteIfChanged skip the write that restores the file.
                if (path == path_) {
                    onDisk_ = found.text;
                }
                return Attempt::Read;
            }
            KeepAside(path, "its content is not what the game wrote");
            return Attempt::Broken;
        default:
            KeepAside(path, found.error);
            return Attempt::Broken;
    }
}

void StoredFile::KeepAside(const std::filesystem::path& path, const std::string& reason) {
    std::string error;
    const std::filesystem::path aside = FileSystem::MoveAside(path, error);
    if (aside.empty()) {
        // Only the main file blocks later writes; a last good copy that cannot be moved does not.
        if (path == path_) {
            mustNotOverwrite_ = true;
        }
        Log::Error("The " + description_ + " " + path.string() + " cannot be read (" + reason +
                   ") and cannot be kept aside (" + error +
                   "); it is left as it is and not "
                   "written over.");
        return;
    }
    Log::Error("The " + description_ + " " + path.string() + " cannot be read (" + reason +
               "); it was kept aside as " + aside.string() + ".");
}

// For "settings.json" the prefix is "settings.broken", which matches both "settings.broken.json"
// and "settings.broken-2.json". A folder that cannot be opened gives an empty loop, so the answer
// is false.
bool StoredFile::HasKeptAsideCopy() const {
    // Kept-aside copies are "stem.broken.ext", "stem.broken-2.ext", ...
    const std::string prefix = path_.stem().string() + ".broken";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Answers nothing when the folder is usable, else the error text.
std::optional<std::string> StoredFile::MakeFolderAgain() {
    const std::filesystem::path folder = path_.parent_path();
    // Under MoveAside a link does not count as the folder, even if it leads to one; otherwise the
    // link test is skipped.
    const bool folderStands =
        folderLinks_ == FileSystem::Links::MoveAside
            ? !FileSystem::IsLink(folder) && FileSystem::KindOf(folder) == PathKind::Folder
            : FileSystem::KindOf(folder) == PathKind::Folder;
    // A bare file name has an empty parent path, so there is no folder to make.
    if (folder.empty() || folderStands) {
        return std::nullopt;
    }
    std::filesystem::path movedAside;
    std::optional<std::string> error = FileSystem::EnsureFolder(folder, movedAside, folderLinks_);
    if (!movedAside.empty()) {
        Log::Error("The folder " + folder.string() + " of the " + description_ +
                   " was not a folder; it was kept aside as " + movedAside.string() + ".");
    } else if (!error) {
        Log::Warning("The folder " + folder.string() + " of the " + description_ +
                     " was gone; it was made again.");
    }
    return error;
}

bool StoredFile::WriteIfChanged(const std::string& text) {
    // Equal text is not enough, since the file may have been deleted or replaced by a link since
    // it was read. An empty onDisk_ equals no text, not even an empty one.
    if (onDisk_ == text && FileSystem::KindOf(path_) == PathKind::RegularFile &&
        !FileSystem::IsLink(path_)) {
        return true;
    }
    return Write(text);
}

bool StoredFile::Write(const std::string& text) {
    if (path_.empty()) {
        return true;
    }
    if (mustNotOverwrite_) {
        return false;
    }
    ++writeCount_;
    std::optional<std::string> error = MakeFolderAgain();
    if (!error && FileSystem::IsLink(path_)) {
        // A link is never written through; it is kept aside like any broken file.
        KeepAside(path_, "it is a link");
        // KeepAside returns nothing; its failure shows only in mustNotOverwrite_, which was false
        // when this call began.
        error =
            mustNotOverwrite_ ? std::optional<std::string>("a link stands there") : std::nullopt;
    }
    if (!error) {
        error = FileSystem::Replace(path_, text, LastGoodPath());
    }
    if (!error) {
        // Set only after success, so after a failed write WriteIfChanged still compares with the
        // older text.
        onDisk_ = text;
        if (!lastWriteError_.empty()) {
            Log::Info("The " + description_ + " " + path_.string() + " is written again.");
            lastWriteError_.clear();
        }
        return true;
    }
    // A repeated error is logged once, not at every attempt. Success clears it, so the same error
    // is logged again if it comes back later.
    if (*error != lastWriteError_) {
        Log::Error("Cannot write the " + description_ + " " + path_.string() + " (" + *error +
                   "); the game keeps it in memory and tries again after the next change.");
        lastWriteError_ = *error;
    }
    return false;
}

}  // namespace engine
