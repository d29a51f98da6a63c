#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/text/GlyphMetrics.h"

namespace wb {

enum class FontFace { Regular, Bold };

// One glyph rasterised white on transparent, in ABGR8888 (bytes R, G, B, A: what GL_RGBA
// reads), with SDL's row pitch kept so the upload reads it in place. `crop` is the part
// that holds ink; `inkOffset` puts the crop's corner relative to the pen position on the
// line's top edge.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int pitchPixels = 0;
    std::vector<uint32_t> pixels;
    int cropX = 0;
    int cropY = 0;
    int cropWidth = 0;
    int cropHeight = 0;
    int inkOffsetX = 0;
    int inkOffsetY = 0;
};

// The game's two typefaces (DejaVu Sans, regular and bold: every Turkish letter is in
// them), opened at each pixel size on first use, with their metrics. Code points the font
// lacks are drawn as U+FFFD. Rasterising is for the atlas, once per glyph; measuring is
// cheap and cached.
class FontCache {
  public:
    static constexpr int kSmallestPixels = 4;
    static constexpr int kLargestPixels = 256;

    FontCache(std::filesystem::path regular, std::filesystem::path bold);
    // DejaVu Sans from the system's font folder.
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // False with `error()` naming the file when a typeface cannot be opened; text then
    // draws nothing, the game goes on.
    bool ok() const;
    const std::string& error() const;

    static int ClampPixels(int pixels);
    char32_t Drawable(FontFace face, int pixels, char32_t codepoint);
    float Advance(FontFace face, int pixels, char32_t codepoint);
    float Kerning(FontFace face, int pixels, char32_t left, char32_t right);
    float LineHeight(FontFace face, int pixels);
    std::optional<GlyphBitmap> Rasterise(FontFace face, int pixels, char32_t codepoint);

    // Layout's view of one face at one size; valid as long as this cache.
    GlyphMetrics& Metrics(FontFace face, int pixels);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wb
