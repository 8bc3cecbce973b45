#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

/// Where a packed rectangle lies, and the shelf that holds it.
struct ShelfSpot {
    Vec2Int at{0, 0};
    int shelf = -1;
    std::uint64_t generation = 0;  ///< The shelf's, when the rectangle was placed.
};

/// Packs rectangles into an area in shelves: rows as tall as the first rectangle put in them,
/// filled left to right. A frame's images are placed as they are first drawn; when no shelf has
/// room, the shelf least recently used (and not in the current frame) is emptied and reused, so
/// images that come and go (numbers over fighters) never fill the area for good; a shelf not
/// much taller than the image is emptied before a taller one.
class ShelfPacker {
  public:
    explicit ShelfPacker(Vec2Int size) : size_(size) {}

    /// A place for a rectangle of this size, used in this frame; none when it cannot fit
    /// without emptying a shelf used in this frame.
    std::optional<ShelfSpot> Place(Vec2Int size, std::uint64_t frame);
    /// Whether a rectangle placed earlier is still there (its shelf was not emptied since).
    bool Holds(const ShelfSpot& spot) const;
    /// Marks the shelf of a rectangle that is still there as used in this frame.
    void Use(const ShelfSpot& spot, std::uint64_t frame);
    /// Empties every shelf.
    void Clear();
    int ShelfCount() const { return static_cast<int>(shelves_.size()); }

  private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int filled = 0;  ///< Width used from the left.
        std::uint64_t lastUsed = 0;
        std::uint64_t generation = 0;
    };

    /// The shortest shelf the rectangle fits on beside what it holds; -1 for none.
    int BestShelf(Vec2Int size) const;
    /// The least recently used shelf tall enough, not used in this frame, among those at most
    /// twice as tall if there is one; -1 for none.
    int OldestShelf(Vec2Int size, std::uint64_t frame) const;
    /// The least recently used shelf of a height in the range, not used in this frame.
    int OldestShelf(int minHeight, int maxHeight, std::uint64_t frame) const;
    ShelfSpot PutOn(int shelf, Vec2Int size, std::uint64_t frame);

    Vec2Int size_;
    std::vector<Shelf> shelves_;
    int bottom_ = 0;  ///< Below the last shelf: where a new one begins.
    std::uint64_t generations_ = 0;
};

}  // namespace engine::render
