#pragma once

#include <string>

namespace engine {

/// A random version-4 GUID in its usual text form ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
/// Drawn from the system's entropy, not from the game's seeded generator, so identifiers stay
/// unique across runs with the same seed.
std::string NewGuid();

}  // namespace engine
