/*
 * Checks that glyphs come out of FontCache with the right shapes and land where SDL_ttf would put
 * them. One path goes from text through TextLayout to pen positions, then through Rasterise to
 * ink, which is composed into an alpha grid and compared with SDL_ttf's rendering of the same
 * line. The other tests cover Turkish letters in both faces, the fallback for a letter the font
 * lacks, and a cache whose files cannot be opened.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/text/FontCache.h"
#include "frontend/text/TextLayout.h"
#include "frontend/text/Utf8.h"

namespace wb {
namespace {

constexpr int kPixels = 32;
const char* const kTurkish = "çğıİöşüÇĞÖŞÜ";

// SDL_ttf's own line rendering leaves out kerning; the comparison leaves it out too, so it
// judges where each glyph's ink sits.
class WithoutKerning final : public GlyphMetrics {
  public:
    // Only a reference is kept, so the wrapped metrics have to outlive this object.
    explicit WithoutKerning(GlyphMetrics& metrics) : metrics_(metrics) {}
    float Advance(char32_t codepoint) override { return metrics_.Advance(codepoint); }
    float Kerning(char32_t, char32_t) override { return 0.0f; }
    float LineHeight() override { return metrics_.LineHeight(); }

  private:
    GlyphMetrics& metrics_;
};

// The alpha of a line of text, built the way the atlas draws it: each glyph's ink put at its
// pen position plus its offset.
std::vector<int> ComposeLine(FontCache& fonts, const std::string& text, int width, int height) {
    // One value per pixel, row after row, starting fully transparent.
    std::vector<int> alpha(static_cast<std::size_t>(width * height), 0);
    WithoutKerning metrics(fonts.Metrics(FontFace::Regular, kPixels));
    const TextLayout layout = TextLayout::Make({{text, Vec4(1.0f)}}, metrics);
    for (const TextLayout::Glyph& placed : layout.glyphs) {
        const auto bitmap = fonts.Rasterise(FontFace::Regular, kPixels, placed.codepoint);
        if (!bitmap) continue;
        for (int y = 0; y < bitmap->cropHeight; ++y) {
            for (int x = 0; x < bitmap->cropWidth; ++x) {
                // The pen is cut to whole pixels before the ink offset is added, and the offset
                // may be negative, so the bounds test below is needed before indexing.
                const int tx = static_cast<int>(placed.pen.x) + bitmap->inkOffsetX + x;
                const int ty = static_cast<int>(placed.pen.y) + bitmap->inkOffsetY + y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                // The ink is a cropped part of a larger bitmap: row and column both start at the
                // crop corner, and a row is pitchPixels long, not cropWidth.
                const uint32_t pixel = bitmap->pixels[static_cast<std::size_t>(
                    (bitmap->cropY + y) * bitmap->pitchPixels + bitmap->cropX + x)];
                int& out = alpha[static_cast<std::size_t>(ty * width + tx)];
                // Neighbouring glyphs can overlap, and taking the maximum keeps the empty corner
                // of one from erasing the ink of the other.
                out = std::max(out, static_cast<int>(pixel >> 24));
            }
        }
    }
    return alpha;
}

class FontCacheTest : public ::testing::Test {
  protected:
    FontCache fonts;
};

TEST_F(FontCacheTest, HasEveryTurkishLetterInBothFaces) {
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (char32_t letter : DecodeUtf8(kTurkish)) {
            // Drawable hands back the letter itself when the face has it, and the replacement
            // character otherwise.
            EXPECT_EQ(fonts.Drawable(face, kPixels, letter), letter) << static_cast<int>(letter);
            const auto bitmap = fonts.Rasterise(face, kPixels, letter);
            ASSERT_TRUE(bitmap);
            EXPECT_GT(bitmap->cropWidth * bitmap->cropHeight, 0) << static_cast<int>(letter);
        }
    }
}

TEST_F(FontCacheTest, ALetterTheFontLacksIsDrawnAsTheReplacementBox) {
    // The fallback also needs a positive advance, or the next letter would be drawn on top of the
    // box.
    EXPECT_EQ(fonts.Drawable(FontFace::Regular, kPixels, U'\u4E2D'), kReplacementCharacter);
    EXPECT_GT(fonts.Advance(FontFace::Regular, kPixels, U'\u4E2D'), 0.0f);
}

// Where glyphs land is easy to get wrong by a bearing or a kerning pair; SDL_ttf's own
// rendering of the whole line is the reference.
TEST_F(FontCacheTest, GlyphsPlacedOneByOneMatchTheFontsOwnRenderingOfTheLine) {
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    const std::string text = std::string("Wavy jolt, AVATAR ") + kTurkish;
    // The comparison only means something if this is the typeface and size that the cache uses for
    // Regular.
    TTF_Font* font = TTF_OpenFont(WAKEBLADE_FONT_DIR "/DejaVuSans.ttf", kPixels);
    ASSERT_NE(font, nullptr) << SDL_GetError();
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(line, nullptr);
    const std::vector<int> composed = ComposeLine(fonts, text, line->w, line->h);

    long difference = 0, ink = 0;
    SDL_LockSurface(line);
    for (int y = 0; y < line->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(line->pixels) + y * line->pitch);
        for (int x = 0; x < line->w; ++x) {
            const int reference = static_cast<int>(row[x] >> 24);
            // Differences add up without sign, so missing ink in one place cannot cancel extra ink
            // in another.
            difference += std::abs(reference - composed[static_cast<std::size_t>(y * line->w + x)]);
            ink += reference;
        }
    }
    SDL_UnlockSurface(line);
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    // Placed right, the two match to the pixel; the 'j' alone one pixel off is 0.027.
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(ink), 0.01);
}

TEST(FontCacheMissingFile, SaysWhichFileAndDrawsNothing) {
    FontCache fonts("/nowhere/Missing.ttf", "/nowhere/Missing-Bold.ttf");
    EXPECT_FALSE(fonts.ok());
    EXPECT_NE(fonts.error().find("/nowhere/Missing.ttf"), std::string::npos) << fonts.error();
    EXPECT_EQ(fonts.Advance(FontFace::Regular, kPixels, U'a'), 0.0f);
    EXPECT_FALSE(fonts.Rasterise(FontFace::Bold, kPixels, U'a'));
    // Layout still has to work with metrics that answer zero: ten letters of zero advance give a
    // line of zero width.
    const TextLayout layout =
        TextLayout::Make({{"still fine", Vec4(1.0f)}}, fonts.Metrics(FontFace::Regular, kPixels));
    EXPECT_EQ(layout.width, 0.0f);
}

}  // namespace
}  // namespace wb
