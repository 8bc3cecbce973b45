/*
 * Bounds the dot count: -5 becomes 0 and 1000 becomes 256.
 */
#include "engine/render/ParticleStyle.h"

#include <algorithm>

namespace engine::render {

void ParticleStyle::SetCount(int count) {
    count_ = std::clamp(count, 0, kMaxCount);
}

}  // namespace engine::render
