#include "engine/platform/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace engine {

std::int64_t ProcessMemory::PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

std::int64_t ProcessMemory::CurrentResidentBytes() {
    // The second figure of statm is the resident page count.
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * page : 0;
}

}  // namespace engine
