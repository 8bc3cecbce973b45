/*
 * Checks a condition in every build, unlike assert, and aborts when it is false.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

namespace fuzz {

void Require(bool kept, const char* promise) {
    if (!kept) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
        std::abort();
    }
}

}  // namespace fuzz
