/*
 * Looks glyphs up by face, size and code point, and fills the cache on a miss. Get clamps the size
 * and searches the map; Add rasterises, finds room on the newest page or opens another, uploads
 * the inked crop and returns its place. Blank results are cached too, so a space is rasterised
 * once per face and size. Entries and pages are not removed.
 */
#include "frontend/text/GlyphAtlas.h"

#include <vector>

#include "frontend/render/Gl.h"

namespace wb {
namespace {

// A clear texel between glyphs, so smooth sampling never bleeds a neighbour in.
constexpr int kPadding = 1;

uint64_t Key(FontFace face, int pixels, char32_t codepoint) {
    // Code points end at 0x10FFFF and so fit the low 21 bits; the size takes bits 21 to 39 and the
    // face starts at bit 40. The fields cannot overlap while the size is clamped.
    return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(pixels) << 21) | codepoint;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontCache& fonts) : fonts_(fonts) {}

GlyphAtlas::Page& GlyphAtlas::OpenPage() {
    Page page{GlObject::MakeTexture(), ShelfPacker(kPageSize, kPadding)};
    glBindTexture(GL_TEXTURE_2D, page.texture.name());
    // Glyph uploads never write the padding texels, so they must start out clear; a texture
    // created without data has undefined contents.
    const std::vector<uint32_t> clear(static_cast<std::size_t>(kPageSize * kPageSize), 0u);
    // Unpack settings belong to the context, and a leftover row length or skip would make GL read
    // the wrong part of this buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 clear.data());
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(std::move(page));
    return pages_.back();
}

GlyphAtlas::Glyph GlyphAtlas::Add(FontFace face, int pixels, char32_t codepoint) {
    const std::optional<GlyphBitmap> bitmap = fonts_.Rasterise(face, pixels, codepoint);
    ++rasterised_;
    if (!bitmap || bitmap->cropWidth == 0) return {};

    std::optional<ShelfPacker::Spot> spot;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page) spot = page->packer.Place(bitmap->cropWidth, bitmap->cropHeight);
    if (!spot) {
        // Opening a page can reallocate pages_, so the old pointer is replaced and not reused.
        page = &OpenPage();
        spot = page->packer.Place(bitmap->cropWidth, bitmap->cropHeight);
        if (!spot) return {};  // larger than a whole page: not a glyph we can show
    }

    glBindTexture(GL_TEXTURE_2D, page->texture.name());
    // Upload the inked part straight out of SDL's rows, pitch and all.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be wider than the glyph: GL steps by the full pitch and skips to the crop's corner.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap->pitchPixels);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, bitmap->cropX);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, bitmap->cropY);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, bitmap->cropWidth, bitmap->cropHeight,
                    GL_RGBA, GL_UNSIGNED_BYTE, bitmap->pixels.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);

    const float pageSize = static_cast<float>(kPageSize);
    Glyph glyph;
    glyph.texture = page->texture.name();
    glyph.uv = {static_cast<float>(spot->x) / pageSize, static_cast<float>(spot->y) / pageSize,
                static_cast<float>(bitmap->cropWidth) / pageSize,
                static_cast<float>(bitmap->cropHeight) / pageSize};
    glyph.pixels = {static_cast<float>(bitmap->inkOffsetX), static_cast<float>(bitmap->inkOffsetY),
                    static_cast<float>(bitmap->cropWidth), static_cast<float>(bitmap->cropHeight)};
    return glyph;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(FontFace face, int pixels, char32_t codepoint) {
    pixels = FontCache::ClampPixels(pixels);
    const uint64_t key = Key(face, pixels, codepoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // References into an unordered_map survive rehashing, so a glyph returned earlier stays valid
    // as more are added.
    return glyphs_.emplace(key, Add(face, pixels, codepoint)).first->second;
}

}  // namespace wb
