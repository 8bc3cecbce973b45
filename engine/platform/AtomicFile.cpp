/*
 * Replaces, reads and sets aside whole files through POSIX calls, keeping no state between calls.
 * Write syncs the temporary's data before the rename, because a rename that reached the disk first
 * could leave the name on incomplete content after a crash. MoveAside tries numbered names in turn
 * and steers by the errno its rename helper leaves, so nothing that changes errno may come between
 * the two.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The system may accept only part of the bytes, so the loop advances by what was taken: 10 bytes
// with 4 accepted leave 6 for the next call. On false, errno still holds the cause.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal came before anything was written; the same bytes are tried again.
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

// A rename is a change to the folder, so the file's own fsync does not cover it. Failure is not
// reported: the new file is already in place by then.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames only when the target does not exist yet, so a file kept aside earlier is never
// overwritten, not even by a race between two processes.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two errors mean that the flag or the call is unsupported. Others, EEXIST included, go
    // back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // The file system cannot rename without replacing: a hard link fails on an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::create_directories(folder, error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close can overwrite errno, so the cause of a failed write or sync is saved first.
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot write " + path.string() + ": " +
                   std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file yields an empty string, not nullopt: inserting no characters marks only
    // content as failed, and that is not tested.
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string suffix = attempt == 1 ? ".broken" : ".broken-" + std::to_string(attempt);
        const std::filesystem::path target = folder / (stem + suffix + extension);
        if (RenameWithoutReplacing(path, target)) {
            return target;
        }
        // Only a taken name is worth another number; other errors end the search.
        if (errno != EEXIST) {
            Log::Error("Cannot move " + path.string() + " aside: " + std::strerror(errno));
            return {};
        }
    }
    return {};
}

}  // namespace engine
