/*
 * Keeps one process-wide table of layer names, where a lookup scans for the name and claims a free
 * slot if it is unknown. Masks go through the same lookup, so asking for a mask can also register
 * names.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kMaxLayers>& Names() {
    static std::array<std::string, Layers::kMaxLayers> names = [] {
        std::array<std::string, Layers::kMaxLayers> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& names = Names();
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    // Starts at 1 because slot 0 is named from the outset; an empty string marks a free slot.
    for (int i = 1; i < kMaxLayers; ++i) {
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kMaxLayers ? Names()[layer] : std::string();
}

std::uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    std::uint32_t mask = 0;
    for (const char* name : names) {
        // With a full table the lookup gives -1, which MaskOf turns into 0, so that name adds no
        // bit. Layers 0 and 3 together give 1 | 8 = 9.
        mask |= MaskOf(NameToLayer(name));
    }
    return mask;
}

}  // namespace engine
