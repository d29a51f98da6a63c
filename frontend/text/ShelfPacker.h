#pragma once

#include <optional>
#include <vector>

namespace wb {

// Places rectangles in a square page, row by row ("shelves" as tall as their tallest
// item). Glyphs of one size are about as tall as each other, so little space is lost.
class ShelfPacker {
  public:
    struct Spot {
        int x;
        int y;
    };

    ShelfPacker(int pageSize, int padding);

    // Where a width × height rectangle goes, or nothing when the page is full.
    std::optional<Spot> Place(int width, int height);

  private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    int size_;
    int padding_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace wb
