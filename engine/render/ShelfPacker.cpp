#include "engine/render/ShelfPacker.h"

namespace engine::render {

std::optional<ShelfSpot> ShelfPacker::Place(Vec2Int size, std::uint64_t frame) {
    if (size.x <= 0 || size.y <= 0 || size.x > size_.x || size.y > size_.y) {
        return std::nullopt;
    }
    const int best = BestShelf(size);
    // A shelf much taller than the rectangle wastes its height: a new shelf is opened instead
    // while there is room for one.
    const bool wasteful = best >= 0 && shelves_[best].height > 2 * size.y;
    if (best >= 0 && !(wasteful && bottom_ + size.y <= size_.y)) {
        return PutOn(best, size, frame);
    }
    if (bottom_ + size.y <= size_.y) {
        shelves_.push_back(Shelf{bottom_, size.y, 0, frame, ++generations_});
        bottom_ += size.y;
        return PutOn(static_cast<int>(shelves_.size()) - 1, size, frame);
    }
    const int oldest = OldestShelf(size, frame);
    if (oldest < 0) {
        return std::nullopt;
    }
    Shelf& emptied = shelves_[oldest];
    emptied.filled = 0;
    emptied.generation = ++generations_;
    return PutOn(oldest, size, frame);
}

bool ShelfPacker::Holds(const ShelfSpot& spot) const {
    return spot.shelf >= 0 && spot.shelf < ShelfCount() &&
           shelves_[spot.shelf].generation == spot.generation;
}

void ShelfPacker::Use(const ShelfSpot& spot, std::uint64_t frame) {
    if (Holds(spot)) {
        shelves_[spot.shelf].lastUsed = frame;
    }
}

void ShelfPacker::Clear() {
    shelves_.clear();
    bottom_ = 0;
    ++generations_;  // spots placed before never match a new shelf's generation
}

int ShelfPacker::BestShelf(Vec2Int size) const {
    int best = -1;
    for (int i = 0; i < ShelfCount(); ++i) {
        const Shelf& shelf = shelves_[i];
        const bool fits = shelf.height >= size.y && shelf.filled + size.x <= size_.x;
        if (fits && (best < 0 || shelf.height < shelves_[best].height)) {
            best = i;
        }
    }
    return best;
}

int ShelfPacker::OldestShelf(Vec2Int size, std::uint64_t frame) const {
    // A shelf at most twice as tall is taken first: emptying a tall shelf for a short image
    // would throw out a large sprite that is about to be drawn again (a joystick shown while
    // pressed) for numbers that come and go, and the sprite would then empty a shelf in turn.
    const int snug = OldestShelf(size.y, 2 * size.y, frame);
    return snug >= 0 ? snug : OldestShelf(size.y, size_.y, frame);
}

int ShelfPacker::OldestShelf(int minHeight, int maxHeight, std::uint64_t frame) const {
    int oldest = -1;
    for (int i = 0; i < ShelfCount(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.height >= minHeight && shelf.height <= maxHeight && shelf.lastUsed < frame &&
            (oldest < 0 || shelf.lastUsed < shelves_[oldest].lastUsed)) {
            oldest = i;
        }
    }
    return oldest;
}

ShelfSpot ShelfPacker::PutOn(int shelf, Vec2Int size, std::uint64_t frame) {
    Shelf& on = shelves_[shelf];
    const ShelfSpot spot{Vec2Int(on.filled, on.top), shelf, on.generation};
    on.filled += size.x;
    on.lastUsed = frame;
    return spot;
}

}  // namespace engine::render
