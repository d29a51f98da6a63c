#pragma once

#include <array>
#include <cstdint>

namespace wb {

// Which layers' colliders may form trigger pairs with which: symmetric, and everything
// interacts until told otherwise. Layers are 0..kLayerCount-1; callers check the range.
class LayerMatrix {
  public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    bool Interact(int a, int b) const { return ((rows_[Row(a)] >> b) & 1u) != 0; }
    // Bit b for every layer b that interacts with `a`.
    std::uint32_t With(int a) const { return rows_[Row(a)]; }
    void Set(int a, int b, bool interact);

    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  private:
    static std::size_t Row(int layer) { return static_cast<std::size_t>(layer); }

    std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace wb
