#pragma once

// The engine's contract check. ENGINE_ASSERT(condition, message) stops the program with the
// message, the condition and where it failed when the condition does not hold. It is live in every
// build except one configured with MERGELINGS_ASSERTS=OFF (plain Release builds default to off),
// so debug, sanitizer and CI builds all stop at a broken contract instead of running on into
// undefined behaviour.

namespace engine {

/// Writes the failed contract to standard error and aborts; never returns.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace engine

#if MERGELINGS_ASSERTS
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)   \
                 : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
