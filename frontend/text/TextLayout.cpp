/*
 * Turns coloured runs into positioned glyphs in three passes. The runs are joined and split into
 * paragraphs at newlines, a fresh Wrapper breaks each paragraph into lines, and Make then walks
 * the lines once the box width is known and gives every letter its pen position. Wrapping and
 * placing add up the same advances and kerning, so a line ends where its measured width says.
 */
#include "frontend/text/TextLayout.h"

#include <algorithm>

#include "frontend/text/Utf8.h"

namespace wb {
namespace {

struct Letter {
    char32_t codepoint;
    Vec4 color;
};

// One line being filled, with its width kept as letters join (kerning included).
class Line {
  public:
    explicit Line(GlyphMetrics& metrics) : metrics_(&metrics) {}

    bool empty() const { return letters_.empty(); }
    float width() const { return width_; }
    const std::vector<Letter>& letters() const { return letters_; }

    // Width the line would have with letters from..to-1 added, leaving the line untouched. It
    // starts from the line's last letter, so the kerning at the join counts too.
    float WidthWith(const std::vector<Letter>& more, std::size_t from, std::size_t to) const {
        float width = width_;
        char32_t previous = letters_.empty() ? 0 : letters_.back().codepoint;
        for (std::size_t i = from; i < to; ++i) {
            width += Step(previous, more[i].codepoint);
            previous = more[i].codepoint;
        }
        return width;
    }
    void Add(const Letter& letter) {
        width_ += Step(letters_.empty() ? 0 : letters_.back().codepoint, letter.codepoint);
        letters_.push_back(letter);
    }
    void Clear() {
        letters_.clear();
        width_ = 0.0f;
    }

  private:
    // A previous of 0 means the line has no letter yet, so only the advance counts.
    float Step(char32_t previous, char32_t next) const {
        return (previous ? metrics_->Kerning(previous, next) : 0.0f) + metrics_->Advance(next);
    }

    GlyphMetrics* metrics_;
    std::vector<Letter> letters_;
    float width_ = 0.0f;
};

// Starts with one paragraph, so empty text still gives one empty line. Paragraphs run on across
// runs: a word may change colour midway and still wrap as one word.
std::vector<std::vector<Letter>> Paragraphs(const std::vector<TextRun>& runs) {
    std::vector<std::vector<Letter>> paragraphs(1);
    for (const TextRun& run : runs) {
        for (char32_t codepoint : DecodeUtf8(run.text)) {
            if (codepoint == U'\n') {
                // A newline at the very end leaves an empty last paragraph, which still adds a
                // line to the height.
                paragraphs.emplace_back();
            } else if (codepoint != U'\r') {
                paragraphs.back().push_back({codepoint, run.color});
            }
        }
    }
    return paragraphs;
}

class Wrapper {
  public:
    Wrapper(GlyphMetrics& metrics, float wrapWidth) : line_(metrics), wrap_(wrapWidth) {}

    // Cuts the paragraph into pieces of leading spaces plus one word. Use a Wrapper for one
    // paragraph only: the last line stays in line_ and lines_ is moved out.
    std::vector<Line> Wrap(const std::vector<Letter>& paragraph) {
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t wordStart = i;
            while (wordStart < paragraph.size() && paragraph[wordStart].codepoint == U' ')
                ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd].codepoint != U' ') ++wordEnd;
            PlaceWord(paragraph, i, wordStart, wordEnd);
            i = wordEnd;
        }
        lines_.push_back(line_);
        return std::move(lines_);
    }

  private:
    bool Fits(float width) const { return wrap_ <= 0.0f || width <= wrap_; }

    void PlaceWord(const std::vector<Letter>& letters, std::size_t spaces, std::size_t word,
                   std::size_t end) {
        // With a wrap of 50 and letters 10 wide, "aaa bb" measures 60, so "bb" starts a new line
        // and the widths are 30 and 20.
        if (Fits(line_.WidthWith(letters, spaces, end))) {
            for (std::size_t i = spaces; i < end; ++i) line_.Add(letters[i]);
            return;
        }
        // The spaces at a break are dropped: a wrapped line neither ends nor starts with one.
        if (!line_.empty()) Break();
        // A letter on an empty line is added without a check, so a wrap narrower than one letter
        // still moves on. At wrap 25, "abcde" in letters 10 wide becomes "ab", "cd", "e".
        for (std::size_t i = word; i < end; ++i) {
            if (!line_.empty() && !Fits(line_.WidthWith(letters, i, i + 1))) Break();
            line_.Add(letters[i]);
        }
    }
    void Break() {
        lines_.push_back(line_);
        line_.Clear();
    }

    Line line_;
    float wrap_;
    std::vector<Line> lines_;
};

}  // namespace

TextLayout TextLayout::Make(const std::vector<TextRun>& runs, GlyphMetrics& metrics,
                            float wrapWidth, TextAlign align) {
    std::vector<Line> lines;
    for (const std::vector<Letter>& paragraph : Paragraphs(runs)) {
        std::vector<Line> wrapped = Wrapper(metrics, wrapWidth).Wrap(paragraph);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }

    TextLayout layout;
    layout.lineHeight = metrics.LineHeight();
    for (const Line& line : lines) layout.lineWidths.push_back(line.width());
    // There is at least one line here, since Paragraphs and Wrap each return at least one entry,
    // so the iterator can be dereferenced.
    const float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    layout.width = wrapWidth > 0.0f ? wrapWidth : widest;
    layout.height = layout.lineHeight * static_cast<float>(lines.size());

    for (std::size_t row = 0; row < lines.size(); ++row) {
        // Negative when a single letter is wider than the wrap width; centred and right-aligned
        // lines then start left of the box.
        const float slack = layout.width - lines[row].width();
        float x = align == TextAlign::Left     ? 0.0f
                  : align == TextAlign::Center ? slack * 0.5f
                                               : slack;
        const float y = layout.lineHeight * static_cast<float>(row);
        char32_t previous = 0;
        for (const Letter& letter : lines[row].letters()) {
            if (previous) x += metrics.Kerning(previous, letter.codepoint);
            layout.glyphs.push_back({letter.codepoint, {x, y}, letter.color});
            x += metrics.Advance(letter.codepoint);
            previous = letter.codepoint;
        }
    }
    return layout;
}

}  // namespace wb
