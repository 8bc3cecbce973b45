#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The failures a test asked for; the writer thread reads them too.
struct InjectedFailures {
    std::mutex mutex;
    std::vector<std::pair<FileStep, std::string>> failures;
};

InjectedFailures& Injected() {
    static InjectedFailures injected;
    return injected;
}

/// Whether a test made this step fail on path; sets errno as the real failure would.
bool FailsForTest(FileStep step, const fs::path& path) {
    InjectedFailures& injected = Injected();
    const std::lock_guard lock(injected.mutex);
    const std::string name = path.filename().string();
    for (const auto& [failingStep, namePart] : injected.failures) {
        if (failingStep == step && name.find(namePart) != std::string::npos) {
            errno = step == FileStep::Write ? ENOSPC : EIO;
            return true;
        }
    }
    return false;
}

int Rename(const fs::path& from, const fs::path& to) {
    return FailsForTest(FileStep::Rename, to) ? -1 : ::rename(from.c_str(), to.c_str());
}

std::string Describe(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

/// "a/b/" names the folder b, as "a/b" does.
fs::path WithoutTrailingSeparator(const fs::path& path) {
    return !path.has_filename() && path.has_parent_path() ? path.parent_path() : path;
}

fs::path FolderOf(const fs::path& path) {
    const fs::path trimmed = WithoutTrailingSeparator(path);
    return trimmed.has_parent_path() ? trimmed.parent_path() : fs::path(".");
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = WithoutTrailingSeparator(path);
    result += std::string(suffix);
    return result;
}

bool WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    if (FailsForTest(FileStep::Write, path)) {
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

/// Makes the changes in a folder durable. In a browser the files live in memory and the page's
/// script copies the data folder to the browser's storage (localStorage, then IndexedDB); it is
/// told of each change and copies the folder once after the frame, and at once when the page
/// is closed or hidden, so that a closed tab loses nothing written.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module["filesWritten"]) {
            Module["filesWritten"]();
        }
    });
#endif
}

/// Writes bytes to a brand-new file at temporary, synced. Whatever stood at that name before
/// (a stale temporary of a killed run) is removed first; a folder or a file that cannot be
/// removed there makes the write fail instead of writing through it.
std::optional<std::string> WriteTemporary(const fs::path& temporary, std::string_view bytes) {
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return Describe("cannot create", temporary, errno);
    }
    const bool written = WriteAll(fd, bytes, temporary) &&
                         !FailsForTest(FileStep::Sync, temporary) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return Describe("cannot write", temporary, savedErrno);
    }
    return std::nullopt;
}

/// Renames only when the target does not exist yet, so nothing kept aside earlier is ever
/// replaced. Sets errno to EEXIST when the target is taken.
bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    // A hard link fails on an existing name, which makes the test and the move one step.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    // No hard links here (a folder, or a file system without them): test, then rename.
    if (FileSystem::KindOf(to) != PathKind::Missing) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

/// Puts the new file in place and turns the old one into previous. The old file is never
/// copied: it is swapped out, linked or renamed.
std::optional<std::string> InstallKeepingPrevious(const fs::path& temporary, const fs::path& path,
                                                  const fs::path& previous) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    // One step swaps the two names, so a file always stands at path.
    if (FailsForTest(FileStep::Rename, path)) {
        return Describe("cannot replace", path, errno);
    }
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        ::rename(temporary.c_str(), previous.c_str());
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return Describe("cannot replace", path, errno);
    }
#endif
    const fs::path previousTemporary = WithSuffix(previous, ".tmp");
    ::unlink(previousTemporary.c_str());
    if (::link(path.c_str(), previousTemporary.c_str()) == 0) {
        ::rename(previousTemporary.c_str(), previous.c_str());
    } else {
        // No hard links: for a moment no file stands at path, and a reader then takes previous.
        ::rename(path.c_str(), previous.c_str());
    }
    if (Rename(temporary, path) != 0) {
        return Describe("cannot replace", path, errno);
    }
    return std::nullopt;
}

}  // namespace

bool FileSystem::IsLink(const fs::path& path) {
    struct stat info {};
    return ::lstat(WithoutTrailingSeparator(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

PathKind FileSystem::KindOf(const fs::path& path) {
    const fs::path trimmed = WithoutTrailingSeparator(path);
    struct stat info {};
    if (::stat(trimmed.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) {
            return PathKind::RegularFile;
        }
        return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
        return PathKind::Other;  // something is there that cannot even be looked at
    }
    // A link that points nowhere still stands there.
    return ::lstat(trimmed.c_str(), &info) == 0 ? PathKind::Other : PathKind::Missing;
}

FileRead FileSystem::ReadRegular(const fs::path& path, std::size_t maxBytes) {
    FileRead result;
    // O_NONBLOCK: opening a pipe waits for a writer otherwise.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP && IsLink(path)) {
            result.status = FileRead::Status::NotRegular;
            result.error = "it is a link";
            return result;
        }
        if (error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENXIO) {
            result.status = KindOf(path) == PathKind::Missing ? FileRead::Status::Missing
                                                              : FileRead::Status::NotRegular;
            result.error = result.status == FileRead::Status::Missing ? "" : "it is not a file";
            return result;
        }
        result.status = FileRead::Status::Unreadable;
        result.error = std::strerror(error);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = FileRead::Status::NotRegular;
        result.error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        ::close(fd);
        result.status = FileRead::Status::TooLarge;
        result.error = "it holds more than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t total = 0;
    while (total <= maxBytes) {
        if (total == text.size()) {
            text.resize(std::min(text.size() * 2, maxBytes + 1));  // the file grew meanwhile
        }
        const ssize_t got = ::read(fd, text.data() + total, text.size() - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.status = FileRead::Status::Unreadable;
            result.error = std::strerror(errno);
            ::close(fd);
            return result;
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (total > maxBytes) {
        result.status = FileRead::Status::TooLarge;
        result.error = "it holds more than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    text.resize(total);
    result.status = FileRead::Status::Read;
    result.text = std::move(text);
    return result;
}

std::optional<std::string> FileSystem::Replace(const fs::path& path, std::string_view bytes,
                                               const fs::path& previous) {
    const fs::path folder = FolderOf(path);
    const fs::path temporary = WithSuffix(path, ".tmp");
    if (std::optional<std::string> error = WriteTemporary(temporary, bytes)) {
        return error;
    }
    std::optional<std::string> error;
    if (!previous.empty() && KindOf(path) == PathKind::RegularFile) {
        error = InstallKeepingPrevious(temporary, path, previous);
    } else if (Rename(temporary, path) != 0) {
        error = Describe("cannot replace", path, errno);
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return std::nullopt;
}

fs::path FileSystem::CreateBeside(const fs::path& path, std::string_view tag,
                                  std::string_view bytes, std::string& error) {
    const fs::path temporary = WithSuffix(Beside(path, tag), ".tmp");
    if (std::optional<std::string> failed = WriteTemporary(temporary, bytes)) {
        error = *failed;
        return {};
    }
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string name =
            attempt == 1 ? std::string(tag) : std::string(tag) + "-" + std::to_string(attempt);
        const fs::path target = Beside(path, name);
        if (RenameWithoutReplacing(temporary, target)) {
            SyncFolder(FolderOf(path));
            return target;
        }
        if (errno != EEXIST) {
            error = Describe("cannot create", target, errno);
            break;
        }
    }
    ::unlink(temporary.c_str());
    if (error.empty()) {
        error = "no free name beside " + path.string();
    }
    return {};
}

fs::path FileSystem::MoveAside(const fs::path& path, std::string& error) {
    const fs::path trimmed = WithoutTrailingSeparator(path);
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string tag = attempt == 1 ? "broken" : "broken-" + std::to_string(attempt);
        const fs::path target = Beside(trimmed, tag);
        if (RenameWithoutReplacing(trimmed, target)) {
            SyncFolder(FolderOf(trimmed));
            return target;
        }
        if (errno != EEXIST) {
            error = Describe("cannot move aside", trimmed, errno);
            return {};
        }
    }
    error = "no free name beside " + trimmed.string();
    return {};
}

std::optional<std::string> FileSystem::EnsureFolder(const fs::path& path, fs::path& movedAside,
                                                    Links links) {
    movedAside.clear();
    const fs::path folder = WithoutTrailingSeparator(path);
    const PathKind kind =
        links == Links::MoveAside && IsLink(folder) ? PathKind::Other : KindOf(folder);
    if (kind == PathKind::Folder) {
        return std::nullopt;
    }
    if (kind != PathKind::Missing) {
        std::string error;
        movedAside = MoveAside(folder, error);
        if (movedAside.empty()) {
            return error;
        }
    }
    std::error_code error;
    if (FailsForTest(FileStep::MakeFolder, folder)) {
        error = std::error_code(errno, std::generic_category());
    } else {
        fs::create_directories(folder, error);
    }
    if (error) {
        return "cannot create the folder " + folder.string() + ": " + error.message();
    }
    return std::nullopt;
}

bool FileSystem::RemoveFile(const fs::path& path) {
    if (KindOf(path) == PathKind::Folder && !IsLink(path)) {
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        return errno == ENOENT;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool FileSystem::SamePlace(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const fs::path first = fs::weakly_canonical(WithoutTrailingSeparator(a), error);
    const fs::path second = fs::weakly_canonical(WithoutTrailingSeparator(b), error);
    return !error && first == second;
}

bool FileSystem::IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(WithoutTrailingSeparator(path), error);
    if (error) {
        return false;
    }
    const fs::path outer = fs::weakly_canonical(WithoutTrailingSeparator(folder), error);
    if (error) {
        return false;
    }
    auto innerPart = inner.begin();
    for (auto outerPart = outer.begin(); outerPart != outer.end(); ++outerPart, ++innerPart) {
        if (innerPart == inner.end() || *innerPart != *outerPart) {
            return false;
        }
    }
    return true;
}

fs::path FileSystem::Beside(const fs::path& path, std::string_view tag) {
    const fs::path trimmed = WithoutTrailingSeparator(path);
    const std::string name =
        trimmed.stem().string() + "." + std::string(tag) + trimmed.extension().string();
    return trimmed.has_parent_path() ? trimmed.parent_path() / name : fs::path(name);
}

void FileSystem::FailForTests(FileStep step, std::string namePart) {
    InjectedFailures& injected = Injected();
    const std::lock_guard lock(injected.mutex);
    injected.failures.emplace_back(step, std::move(namePart));
}

void FileSystem::StopFailingForTests() {
    InjectedFailures& injected = Injected();
    const std::lock_guard lock(injected.mutex);
    injected.failures.clear();
}

}  // namespace engine
