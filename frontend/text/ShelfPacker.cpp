/*
 * Hands out spots first-fit: the oldest shelf with room and a similar height takes the item, and
 * otherwise a new shelf opens below the last. A spot is never given back.
 */
#include "frontend/text/ShelfPacker.h"

namespace wb {
namespace {

// A shelf takes items up to this much shorter than itself before a new shelf is cheaper.
constexpr float kShelfFit = 0.7f;

}  // namespace

ShelfPacker::ShelfPacker(int pageSize, int padding) : size_(pageSize), padding_(padding) {}

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int width, int height) {
    const int paddedWidth = width + padding_;
    const int paddedHeight = height + padding_;
    if (paddedWidth > size_ || paddedHeight > size_) return std::nullopt;
    for (Shelf& shelf : shelves_) {
        // A shelf 20 high takes padded heights 14 to 20; an item 13 high looks further. Shelves
        // never grow, so taller items need another.
        const bool fits =
            paddedHeight <= shelf.height &&
            static_cast<float>(paddedHeight) >= kShelfFit * static_cast<float>(shelf.height) &&
            shelf.usedWidth + paddedWidth <= size_;
        if (!fits) continue;
        const Spot spot{shelf.usedWidth, shelf.y};
        shelf.usedWidth += paddedWidth;
        return spot;
    }
    if (nextShelfY_ + paddedHeight > size_) return std::nullopt;
    shelves_.push_back({nextShelfY_, paddedHeight, paddedWidth});
    nextShelfY_ += paddedHeight;
    return Spot{0, shelves_.back().y};
}

}  // namespace wb
