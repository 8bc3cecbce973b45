#pragma once

#include <cstdint>

namespace engine {

/// How much memory the process holds, as the operating system counts it (resident pages). Zero
/// where the platform does not tell (a browser).
class ProcessMemory {
  public:
    /// The most the process has held resident at any moment so far, in bytes.
    static std::int64_t PeakResidentBytes();
    /// What the process holds resident now, in bytes.
    static std::int64_t CurrentResidentBytes();
};

}  // namespace engine
