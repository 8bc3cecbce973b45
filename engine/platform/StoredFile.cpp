/*
 * Loads and replaces one file so that unreadable content is set aside rather than lost. Load tries
 * the file, then its last good copy, and passes each text to the owner's reader, which decides
 * whether it counts. What Load finds also governs Write: a broken file that could not be moved
 * blocks writing for the life of the object.
 */
#include "engine/platform/StoredFile.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

StoredFile::StoredFile(std::filesystem::path path, std::string description)
    : path_(std::move(path)), description_(std::move(description)) {}

std::filesystem::path StoredFile::LastGoodPath() const {
    return FileSystem::Beside(path_, "last-good");
}

StoredFile::Source StoredFile::Load(const Reader& read) {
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
    // A first run needs both to be absent. An absent file beside a broken copy, for example, gives
    // Broken, so the owner can tell lost data from none.
    if (file == Attempt::Absent && copy == Attempt::Absent && !placeWasBroken_) {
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
            // The reader both checks the text and takes it in, so it must leave its owner
            // unchanged when it answers false: the copy may be offered next.
            if (read(found.text)) {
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
        if (path == path_) {
            // Nothing resets this, so each later Write returns false before touching the file.
            mustNotOverwrite_ = true;
        }
        Log::Error("The " + description_ + " " + path.string() + " cannot be read (" + reason +
                   ") and cannot be kept aside (" + error + "); it is left as it is and not "
                   "written over.");
        return;
    }
    Log::Error("The " + description_ + " " + path.string() + " cannot be read (" + reason +
               "); it was kept aside as " + aside.string() + ".");
}

bool StoredFile::Write(const std::string& text) {
    if (path_.empty()) {
        return true;
    }
    if (mustNotOverwrite_) {
        return false;
    }
    // Counts attempts, failed ones included.
    ++writeCount_;
    const std::optional<std::string> error = FileSystem::Replace(path_, text, LastGoodPath());
    if (!error) {
        if (!lastWriteError_.empty()) {
            Log::Info("The " + description_ + " " + path_.string() + " is written again.");
            lastWriteError_.clear();
        }
        return true;
    }
    // Three failures in a row with the same error log one line. A success clears the remembered
    // error, so the same failure after it is logged again.
    if (*error != lastWriteError_) {
        Log::Error("Cannot write the " + description_ + " " + path_.string() + " (" + *error +
                   "); the game keeps it in memory and tries again after the next change.");
        lastWriteError_ = *error;
    }
    return false;
}

}  // namespace engine
