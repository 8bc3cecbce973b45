#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace engine::render {

int DrawList::Texture(const DrawTexture& texture) {
    // Called for every sprite and text of the frame: a texture seen before is found without
    // building a key.
    const auto [found, added] =
        textureIndex_.try_emplace(texture, static_cast<int>(textures_.size()));
    if (added) {
        textures_.push_back(texture);
    }
    return found->second;
}

void DrawList::AddQuad(Layer layer, const std::array<Vec2, 4>& corners, const Vec4& color,
                       int texture, float depth, Vec2 uvMin, Vec2 uvMax) {
    if (!Shows(corners)) {
        return;
    }
    const std::array<Vec2, 4> uvs = {uvMin, Vec2(uvMax.x, uvMin.y), uvMax, Vec2(uvMin.x, uvMax.y)};
    auto vertex = [&](int i) { return DrawVertex{corners[i], color, uvs[i]}; };
    std::vector<DrawTriangle>& target = LayerOf(layer);
    target.push_back(DrawTriangle{{vertex(0), vertex(1), vertex(2)}, texture, depth});
    target.push_back(DrawTriangle{{vertex(0), vertex(2), vertex(3)}, texture, depth});
    sorted_ = false;
}

void DrawList::SortWorld() {
    Sort(ground_, groundOrder_);
    Sort(world_, worldOrder_);
    Sort(panels_, panelsOrder_);
    sorted_ = true;
}

namespace {

/// A depth's bits as a number that grows as the depth shrinks: farther sorts first.
std::uint32_t FartherFirst(float depth) {
    // Adding zero makes a negative zero a positive one: the two are the same depth.
    const float depthOrZero = depth + 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &depthOrZero, sizeof bits);  // the web's library has no std::bit_cast
    // Positive floats order as their bits; negative ones in reverse. Flipped whole or in the
    // sign alone they order as numbers, then all of it flipped once more for farther first.
    const std::uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

}  // namespace

void DrawList::Sort(const std::vector<DrawTriangle>& layer, std::vector<Sorted>& order) {
    // A few thousand keys a layer: stable passes over the depth's four bytes, least significant
    // first, move each key once a pass, against the comparisons and branch misses of a
    // comparison sort. The indices start in order and stable passes keep ties so.
    constexpr int kPasses = 4;
    constexpr std::size_t kBuckets = 256;
    // Every pass's counts from one look at the keys; a pass whose byte is the same in every
    // key (the high bytes of depths within a few metres of each other) would move nothing.
    std::array<std::array<std::size_t, kBuckets>, kPasses> counts{};
    order.resize(layer.size());
    for (std::size_t i = 0; i < layer.size(); ++i) {
        const std::uint32_t depth = FartherFirst(layer[i].depth);
        order[i] = Sorted{static_cast<std::uint64_t>(depth) << 32 | i};
        for (int pass = 0; pass < kPasses; ++pass) {
            ++counts[pass][(depth >> (8 * pass)) & 0xFF];
        }
    }
    scratch_.resize(order.size());
    for (int pass = 0; pass < kPasses; ++pass) {
        const int shift = 32 + 8 * pass;
        std::array<std::size_t, kBuckets>& starts = counts[pass];
        if (std::find(starts.begin(), starts.end(), order.size()) != starts.end()) {
            continue;
        }
        std::size_t at = 0;
        for (std::size_t& start : starts) {
            at += std::exchange(start, at);
        }
        for (const Sorted& entry : order) {
            scratch_[starts[(entry.key >> shift) & 0xFF]++] = entry;
        }
        order.swap(scratch_);
    }
}

const std::vector<DrawList::Sorted>& DrawList::LayerOrder(
    const std::vector<DrawTriangle>& layer) const {
    // Layers are told apart by address, so callers must pass the member itself and not a copy.
    if (&layer == &ground_) {
        return groundOrder_;
    }
    return &layer == &world_ ? worldOrder_ : panelsOrder_;
}

void DrawList::Clear() {
    textures_.clear();
    textureIndex_.clear();
    ground_.clear();
    world_.clear();
    panels_.clear();
    screen_.clear();
    shapes_.clear();
    sorted_ = false;
}

std::vector<DrawTriangle>& DrawList::LayerOf(Layer layer) {
    switch (layer) {
        case Layer::Ground:
            return ground_;
        case Layer::World:
            return world_;
        case Layer::Panels:
            return panels_;
        case Layer::Screen:
            break;
    }
    return screen_;
}

}  // namespace engine::render
