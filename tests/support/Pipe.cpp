/*
 * Creates a named pipe and then checks what really stands at the path, since mkfifo's success
 * alone is not trusted.
 */
#include "tests/support/Pipe.h"

#include <sys/stat.h>

#include <system_error>

namespace testing_support {

bool MakePipe(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_fifo(path, error)) {
        return true;
    }
    std::filesystem::remove(path, error);
    return false;
}

}  // namespace testing_support
