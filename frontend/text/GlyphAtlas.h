#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/render/GlObject.h"
#include "frontend/render/Rect.h"
#include "frontend/text/FontCache.h"
#include "frontend/text/ShelfPacker.h"

namespace wb {

// Glyph images on the GPU: each (face, pixel size, code point) is rasterised once, the first
// time it is drawn, into a page texture (a new page opens when one is full). Needs a
// current OpenGL context for its whole life.
class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;

    struct Glyph {
        unsigned texture = 0;  // 0: nothing to draw (a space)
        Rect uv;
        Rect pixels;  // the ink, relative to the pen on the line's top edge
    };

    explicit GlyphAtlas(FontCache& fonts);

    const Glyph& Get(FontFace face, int pixels, char32_t codepoint);

    int rasterisedCount() const { return rasterised_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct Page {
        GlObject texture;
        ShelfPacker packer;
    };

    Glyph Add(FontFace face, int pixels, char32_t codepoint);
    Page& OpenPage();

    FontCache& fonts_;
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int rasterised_ = 0;
};

}  // namespace wb
