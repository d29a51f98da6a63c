/*
 * Opens fonts through SDL_ttf on demand and answers measuring and rasterising requests from them.
 * Every request reaches Impl::Font, directly or after a cache miss, which keeps one open font per
 * face and clamped pixel size. The first failure is stored in error and from then on Font returns
 * null for every request, so callers get fallback values: zero advance and kerning, a line height
 * equal to the pixel size, and no bitmap. Measuring and rasterising both pass code points through
 * Drawable, so the space reserved for a glyph matches the one drawn.
 */
#include "frontend/text/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <unordered_map>

#include "frontend/text/Utf8.h"

#ifndef WAKEBLADE_FONT_DIR
// Used only when the build defines no font folder of its own.
#define WAKEBLADE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace wb {
namespace {

// Opening checks the file is a font before the first frame needs it.
constexpr int kProbePixels = 16;

// Code points fit in the low 21 bits, the size starts at bit 21 and the face at bit 40. Sizes must
// be clamped first: 256 at most, they stay well below the face's bits.
uint64_t GlyphKey(FontFace face, int pixels, char32_t codepoint) {
    return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(pixels) << 21) | codepoint;
}

// Binds a face and size to the cache so layout can measure without knowing either. It holds a
// plain reference, so it must not outlive the FontCache.
class SizedMetrics final : public GlyphMetrics {
  public:
    SizedMetrics(FontCache& fonts, FontFace face, int pixels)
        : fonts_(fonts), face_(face), pixels_(pixels) {}

    float Advance(char32_t codepoint) override { return fonts_.Advance(face_, pixels_, codepoint); }
    float Kerning(char32_t left, char32_t right) override {
        return fonts_.Kerning(face_, pixels_, left, right);
    }
    float LineHeight() override { return fonts_.LineHeight(face_, pixels_); }

  private:
    FontCache& fonts_;
    FontFace face_;
    int pixels_;
};

// The crop of a bitmap that holds ink (alpha above zero).
void FindInk(GlyphBitmap& bitmap) {
    // The bounds start inside out, so the first inked pixel sets all four, and right stays -1 if
    // there is none.
    int left = bitmap.width, top = bitmap.height, right = -1, bottom = -1;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // In ABGR8888 the alpha is the top byte of the 32-bit value.
            if ((bitmap.pixels[static_cast<std::size_t>(y * bitmap.pitchPixels + x)] >> 24) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The crop keeps its zero size, which the atlas takes as nothing to upload.
    if (right < 0) return;  // a space: nothing to draw
    bitmap.cropX = left;
    bitmap.cropY = top;
    // Both bounds are inclusive: ink in columns 2 to 6 is 5 wide.
    bitmap.cropWidth = right - left + 1;
    bitmap.cropHeight = bottom - top + 1;
}

}  // namespace

struct FontCache::Impl {
    // Indexed by the FontFace value, so regular comes first, then bold.
    std::array<std::filesystem::path, 2> files;
    std::string error;
    // Set only once TTF_Init has succeeded, so the destructor calls TTF_Quit only to match it.
    bool started = false;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts;
    std::map<std::pair<FontFace, int>, std::unique_ptr<SizedMetrics>> metrics;
    // Keyed by the code point asked for, not by the one drawn in its place.
    std::unordered_map<uint64_t, float> advances;

    // Returns the font for a face and size, opening it on first use, or null once any error is
    // stored, even for sizes already open. The cache owns the pointer; callers must not close it.
    TTF_Font* Font(FontFace face, int pixels) {
        if (!error.empty()) return nullptr;
        const auto key = std::make_pair(face, ClampPixels(pixels));
        auto found = fonts.find(key);
        if (found != fonts.end()) return found->second;
        const std::filesystem::path& file = files[static_cast<std::size_t>(face)];
        TTF_Font* font = TTF_OpenFont(file.c_str(), key.second);
        if (!font) {
            error = file.string() + ": cannot open the font (" + SDL_GetError() + ")";
            return nullptr;
        }
        TTF_SetFontKerning(font, 1);
        fonts.emplace(key, font);
        return font;
    }
};

FontCache::FontCache(std::filesystem::path regular, std::filesystem::path bold)
    : impl_(std::make_unique<Impl>()) {
    impl_->files = {std::move(regular), std::move(bold)};
    if (TTF_Init() != 0) {
        impl_->error = std::string("the font library does not start: ") + SDL_GetError();
        return;
    }
    impl_->started = true;
    // If the regular face fails, the bold call returns at once, so error still names the first
    // file.
    impl_->Font(FontFace::Regular, kProbePixels);
    impl_->Font(FontFace::Bold, kProbePixels);
}

FontCache::FontCache()
    : FontCache(std::filesystem::path(WAKEBLADE_FONT_DIR) / "DejaVuSans.ttf",
                std::filesystem::path(WAKEBLADE_FONT_DIR) / "DejaVuSans-Bold.ttf") {}

FontCache::~FontCache() {
    // Fonts must be closed while the library is still running, hence before TTF_Quit.
    for (auto& [key, font] : impl_->fonts) TTF_CloseFont(font);
    if (impl_->started) TTF_Quit();
}

bool FontCache::ok() const {
    return impl_->error.empty();
}

const std::string& FontCache::error() const {
    return impl_->error;
}

int FontCache::ClampPixels(int pixels) {
    return std::clamp(pixels, kSmallestPixels, kLargestPixels);
}

char32_t FontCache::Drawable(FontFace face, int pixels, char32_t codepoint) {
    TTF_Font* font = impl_->Font(face, pixels);
    // Without a font there is nothing to check, so the code point comes back unchanged.
    if (!font || TTF_GlyphIsProvided32(font, codepoint)) return codepoint;
    // The question mark stands in when the font lacks U+FFFD as well.
    return TTF_GlyphIsProvided32(font, kReplacementCharacter) ? kReplacementCharacter : U'?';
}

float FontCache::Advance(FontFace face, int pixels, char32_t codepoint) {
    // Clamping before the key is built lets sizes 2 and 4 share one entry.
    pixels = ClampPixels(pixels);
    const uint64_t key = GlyphKey(face, pixels, codepoint);
    if (auto found = impl_->advances.find(key); found != impl_->advances.end())
        return found->second;
    TTF_Font* font = impl_->Font(face, pixels);
    // Stays zero when there is no font, and that zero is cached like any other advance.
    int advance = 0;
    if (font) {
        TTF_GlyphMetrics32(font, Drawable(face, pixels, codepoint), nullptr, nullptr, nullptr,
                           nullptr, &advance);
    }
    impl_->advances.emplace(key, static_cast<float>(advance));
    return static_cast<float>(advance);
}

float FontCache::Kerning(FontFace face, int pixels, char32_t left, char32_t right) {
    TTF_Font* font = impl_->Font(face, pixels);
    if (!font) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, Drawable(face, pixels, left),
                                                             Drawable(face, pixels, right)));
}

float FontCache::LineHeight(FontFace face, int pixels) {
    TTF_Font* font = impl_->Font(face, pixels);
    // The fallback keeps lines apart even when no font is open.
    return static_cast<float>(font ? TTF_FontLineSkip(font) : ClampPixels(pixels));
}

std::optional<GlyphBitmap> FontCache::Rasterise(FontFace face, int pixels, char32_t codepoint) {
    TTF_Font* font = impl_->Font(face, pixels);
    if (!font) return std::nullopt;
    const char32_t drawable = Drawable(face, pixels, codepoint);
    // Negative when the ink starts left of the pen. With minX = -2 and cropX = 0 the ink offset is
    // -2; with minX = 3 the min below gives 0 and the crop alone supplies the distance.
    int minX = 0;
    TTF_GlyphMetrics32(font, drawable, &minX, nullptr, nullptr, nullptr, nullptr);
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, drawable, SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    // SDL_ttf renders ARGB8888; GL_RGBA wants the bytes in R, G, B, A order.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the null check, so a failed conversion does not leak it.
    SDL_FreeSurface(rendered);
    if (!converted) return std::nullopt;

    GlyphBitmap bitmap;
    bitmap.width = converted->w;
    bitmap.height = converted->h;
    // SDL gives the pitch in bytes, and a pixel takes 4. Rows are copied whole, padding included,
    // so pixel (x, y) is at y * pitchPixels + x.
    bitmap.pitchPixels = converted->pitch / 4;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.pitchPixels * bitmap.height));
    SDL_LockSurface(converted);
    std::memcpy(bitmap.pixels.data(), converted->pixels, bitmap.pixels.size() * sizeof(uint32_t));
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);

    FindInk(bitmap);
    // The surface's left edge sits at the pen, or at the glyph's own left edge when it
    // reaches back past the pen (a 'j'); its top edge is the line's top.
    bitmap.inkOffsetX = std::min(0, minX) + bitmap.cropX;
    bitmap.inkOffsetY = bitmap.cropY;
    return bitmap;
}

GlyphMetrics& FontCache::Metrics(FontFace face, int pixels) {
    pixels = ClampPixels(pixels);
    // The map holds pointers to the metrics, so a returned reference stays valid as other sizes
    // are added.
    auto& slot = impl_->metrics[{face, pixels}];
    if (!slot) slot = std::make_unique<SizedMetrics>(*this, face, pixels);
    return *slot;
}

}  // namespace wb
