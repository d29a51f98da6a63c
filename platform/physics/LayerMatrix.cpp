/*
 * Starts with every layer pair interacting, then sets or clears a pair in both rows so either
 * order reads alike.
 */
#include "platform/physics/LayerMatrix.h"

namespace wb {

LayerMatrix::LayerMatrix() {
    rows_.fill(~0u);
}

void LayerMatrix::Set(int a, int b, bool interact) {
    auto setBit = [interact](std::uint32_t& row, int layer) {
        const std::uint32_t bit = 1u << layer;
        row = interact ? row | bit : row & ~bit;
    };
    setBit(rows_[Row(a)], b);
    setBit(rows_[Row(b)], a);
}

}  // namespace wb
