#pragma once

namespace wb {

// What text layout needs to know of one font at one pixel size, in pixels.
class GlyphMetrics {
  public:
    virtual ~GlyphMetrics() = default;

    virtual float Advance(char32_t codepoint) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;
    virtual float LineHeight() = 0;
};

}  // namespace wb
