// The libFuzzer entry point of one target; MERGELINGS_FUZZ_TARGET names its function.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);  // the readers log every dropped record
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();  // the log keeps its lines in memory; a fuzzing run writes millions
    return MERGELINGS_FUZZ_TARGET(data, size);
}
