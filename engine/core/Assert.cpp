/*
 * Prints the broken contract to stderr and flushes before aborting, since abort need not flush
 * open streams.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "engine contract broken: %s (%s) at %s:%d\n", message, condition, file,
                 line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
