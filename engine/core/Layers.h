#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

/// Named collision layers: up to 32, "Default" is layer 0. A name gets its index the first time
/// it is used, so authoring data and game code agree on the index by name alone.
class Layers {
  public:
    static constexpr int kMaxLayers = 32;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    /// The layer index of a name; a new name takes the next free index (-1 when all are taken).
    static int NameToLayer(const std::string& name);
    /// The name of a layer index, empty for an unused one.
    static std::string LayerToName(int layer);
    /// A mask holding the named layers.
    static std::uint32_t GetMask(std::initializer_list<const char*> names);
    static std::uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < kMaxLayers ? (1u << layer) : 0u;
    }
};

}  // namespace engine
