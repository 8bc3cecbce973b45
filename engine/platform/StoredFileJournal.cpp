/*
 * Makes the texts of several files land as one commit by writing them all into one JSON journal
 * before touching the files themselves. On construction a leftover journal is parsed and applied,
 * and a later commit goes through the same apply step with the owners' StoredFile objects. Texts
 * that could not be written stay in two places: the journal object's own list, which the next
 * commit merges in, and a process-wide map under a mutex, from which readers get them instead of
 * the file. A journaled commit that writes every file empties both.
 */
#include "engine/platform/StoredFileJournal.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Texts of a journal found at start that could not be written to their files, by the files'
/// paths: the files are read from here, so that the game goes on from that commit, whole.
struct UnappliedTexts {
    std::mutex mutex;
    std::map<std::string, std::string> texts;
};

// The map is built on first use and shared by every journal of the process, which is what lets the
// static UnappliedText answer without a journal object.
UnappliedTexts& Unapplied() {
    static UnappliedTexts unapplied;
    return unapplied;
}

// Normalises by text alone, without asking the disk: "data/./a.json" and "data/a.json" give one
// key, but links are not resolved.
std::string Key(const fs::path& path) {
    return path.lexically_normal().string();
}

/// The path of file relative to folder; empty when it lies outside (or names the folder).
fs::path RelativeInside(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    // lexically_relative gives an empty path when no relative one exists, for example between an
    // absolute and a relative path.
    if (relative.empty() || relative.is_absolute()) {
        return {};
    }
    // With folder "data", "data/sub/../save.json" passes as "save.json", "other/x" becomes
    // "../other/x" and is refused, and the folder itself becomes "." and is refused too.
    for (const fs::path& part : relative) {
        if (part == ".." || part == "." || part.empty()) {
            return {};
        }
    }
    return relative;
}

/// A file of the journal that has no owner in this commit (one found at start).
StoredFile Orphan(const fs::path& folder, const fs::path& relative) {
    // A file directly in the folder has no parent part, so only the data folder itself, which may
    // be a link, lies above it.
    const bool nested = relative.has_parent_path();
    return StoredFile(folder / relative, "stored file",
                      nested ? FileSystem::Links::MoveAside : FileSystem::Links::Follow);
}

// An orphan has loaded nothing, so it cannot know what its file holds; the disk is asked instead.
// Skipping an equal text matters because a second write of it would push the older last good copy
// out.
bool WriteUnlessHolding(StoredFile& file, const std::string& text) {
    const FileRead found = FileSystem::ReadRegular(file.Path());
    if (found.status == FileRead::Status::Read && found.text == text) {
        return true;
    }
    return file.Write(text);
}

}  // namespace

StoredFileJournal::StoredFileJournal(fs::path folder) : folder_(std::move(folder)) {
    // An empty folder leaves path_ empty, and the other methods take that as "no journal".
    if (!folder_.empty()) {
        path_ = folder_ / kFileName;
        ApplyLeftOver();
    }
}

std::optional<std::string> StoredFileJournal::UnappliedText(const fs::path& file) {
    UnappliedTexts& unapplied = Unapplied();
    const std::lock_guard lock(unapplied.mutex);
    const auto found = unapplied.texts.find(Key(file));
    return found == unapplied.texts.end() ? std::nullopt : std::optional(found->second);
}

void StoredFileJournal::ApplyLeftOver() {
    if (path_.empty()) {
        return;
    }
    const FileRead found = FileSystem::ReadRegular(path_);
    if (found.status == FileRead::Status::Missing) {
        return;
    }
    std::vector<Pending> pending;
    if (found.status != FileRead::Status::Read || !Parse(found.text, pending)) {
        KeepAside(found.status == FileRead::Status::Read ? "it is not what the game wrote"
                                                         : found.error);
        return;
    }
    Log::Warning("The stored files are brought up to the last commit of " + path_.string() + ".");
    // No entries are passed, so every file is written through an orphan. The journal is removed
    // only after all of them hold their text; a run killed in between finds it again and repeats
    // the work, skipping files already written.
    if (ApplyAll(pending, {})) {
        FileSystem::RemoveFile(path_);
        return;
    }
    // The files are read from the journal's texts instead, and the next commit holds them.
    UnappliedTexts& unapplied = Unapplied();
    const std::lock_guard lock(unapplied.mutex);
    // ApplyAll has just filled unapplied_ with the file that failed and those after it; the files
    // before it can be read from disk as usual.
    for (const Pending& each : unapplied_) {
        unapplied.texts[Key(folder_ / each.relative)] = each.text;
    }
    SetFailing(true, "the journal " + path_.string() + " cannot be applied");
}

bool StoredFileJournal::Parse(const std::string& text, std::vector<Pending>& pending) const {
    const std::optional<Json> json = json::Parse(text);
    if (!json || !json->is_object() || !json->contains("files") || !(*json)["files"].is_array()) {
        return false;
    }
    // One bad entry refuses the whole journal, since applying the rest would leave part of a
    // commit on disk. Entries already appended to pending are of no use to the caller then.
    for (const Json& file : (*json)["files"]) {
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string() ||
            !file.contains("text") || !file["text"].is_string()) {
            return false;
        }
        // Joining first lets one check cover every form: "../x" climbs out of the folder, and an
        // absolute path replaces it in the join, so either is refused unless it ends up inside.
        const fs::path relative =
            RelativeInside(folder_ / file["path"].get<std::string>(), folder_);
        if (relative.empty()) {
            return false;
        }
        pending.push_back(Pending{relative, file["text"].get<std::string>()});
    }
    return true;
}

void StoredFileJournal::KeepAside(const std::string& reason) {
    std::string error;
    const fs::path aside = FileSystem::MoveAside(path_, error);
    Log::Error("The journal " + path_.string() + " cannot be applied (" + reason + "); " +
               (aside.empty() ? "it cannot be kept aside either (" + error + ")."
                              : "it was kept aside as " + aside.string() + "."));
}

bool StoredFileJournal::Commit(const std::vector<Entry>& entries) {
    // Without a journal the files are written in order up to the first failure, so those before it
    // already hold the new text.
    if (path_.empty()) {
        for (const Entry& entry : entries) {
            if (!entry.file->WriteIfChanged(entry.text)) {
                SetFailing(true, "the " + entry.file->Path().string() + " cannot be written");
                return false;
            }
        }
        SetFailing(false, "");
        return true;
    }
    std::vector<Pending> pending = Merged(entries);
    // The order carries the guarantee: if the journal cannot be written, no file is touched; if a
    // file cannot be, the journal stays on disk with the whole commit.
    if (!WriteJournal(pending) || !ApplyAll(pending, entries)) {
        return false;
    }
    FileSystem::RemoveFile(path_);
    {
        // The files now hold these texts or newer ones, so a text left in the map would hide the
        // real content from later readers. The block releases the lock before SetFailing logs.
        UnappliedTexts& unapplied = Unapplied();
        const std::lock_guard lock(unapplied.mutex);
        unapplied.texts.clear();
    }
    SetFailing(false, "");
    return true;
}

std::vector<StoredFileJournal::Pending> StoredFileJournal::Merged(
    const std::vector<Entry>& entries) const {
    std::vector<Pending> merged;
    for (const Entry& entry : entries) {
        const fs::path relative = RelativeInside(entry.file->Path(), folder_);
        if (!relative.empty()) {
            merged.push_back(Pending{relative, entry.text});
        }
    }
    // The new journal replaces the old one, so leftover texts must move into it or be lost. A new
    // entry wins over a leftover for the same file: leftovers a=1 and b=1 with a commit of a=2
    // give a=2 and b=1.
    for (const Pending& left : unapplied_) {
        bool owned = false;
        for (const Pending& each : merged) {
            owned = owned || each.relative == left.relative;
        }
        if (!owned) {
            merged.push_back(left);
        }
    }
    return merged;
}

bool StoredFileJournal::WriteJournal(const std::vector<Pending>& pending) {
    Json files = Json::array();
    for (const Pending& each : pending) {
        // generic_string writes forward slashes on every platform.
        files.push_back(Json{{"path", each.relative.generic_string()}, {"text", each.text}});
    }
    std::optional<std::string> error;
    if (FileSystem::KindOf(folder_) != PathKind::Folder) {
        fs::path movedAside;
        error = FileSystem::EnsureFolder(folder_, movedAside);
        if (!error) {
            Log::Warning("The data folder " + folder_.string() + " was gone; it was made again.");
        }
    }
    if (!error) {
        error = FileSystem::Replace(path_, json::Dump(Json{{"files", files}}, -1) + "\n");
    }
    if (error) {
        SetFailing(true, *error);
        return false;
    }
    return true;
}

bool StoredFileJournal::ApplyAll(std::vector<Pending>& pending, const std::vector<Entry>& entries) {
    for (std::size_t index = 0; index < pending.size(); ++index) {
        const Pending& each = pending[index];
        StoredFile* owner = nullptr;
        for (const Entry& entry : entries) {
            // Writing through the owner keeps its record of what the file holds true; an orphan
            // writing behind its back would leave that record stale.
            owner =
                RelativeInside(entry.file->Path(), folder_) == each.relative ? entry.file : owner;
        }
        StoredFile orphan = Orphan(folder_, each.relative);
        const bool written =
            owner ? owner->WriteIfChanged(each.text) : WriteUnlessHolding(orphan, each.text);
        // With three files and a failure at index 1, unapplied_ receives the second and third.
        if (!written) {
            // Stop at the first failure: the files behind it keep the previous commit.
            unapplied_.assign(pending.begin() + static_cast<std::ptrdiff_t>(index), pending.end());
            SetFailing(true,
                       "the file " + (folder_ / each.relative).string() + " cannot be written");
            return false;
        }
    }
    unapplied_.clear();
    return true;
}

// Logs only on a change: the same cause twice in a row gives one error line, a different cause
// gives another, and the first success after a failure gives the "saved again" line. failing_ is
// atomic because other threads read it, while lastError_ is used only here.
void StoredFileJournal::SetFailing(bool failing, const std::string& cause) {
    if (failing && (!failing_.load() || cause != lastError_)) {
        Log::Error("Progress not saved: " + cause +
                   "; the game keeps it in memory and tries again after the next change.");
    } else if (!failing && failing_.load()) {
        Log::Info("Progress is saved again.");
    }
    failing_ = failing;
    lastError_ = failing ? cause : std::string();
}

}  // namespace engine
