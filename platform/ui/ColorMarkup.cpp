#include "platform/ui/ColorMarkup.h"

#include <array>
#include <optional>

namespace wb {
namespace {

constexpr std::string_view kCloseTag = "[-]";
constexpr std::size_t kColorTagLength = 8;  // "[RRGGBB]"

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The colour of a "[RRGGBB]" tag starting at `at`, if one does.
std::optional<Vec3> ColorTagAt(std::string_view text, std::size_t at) {
    if (text.size() - at < kColorTagLength || text[at] != '[' || text[at + 7] != ']') {
        return std::nullopt;
    }
    Vec3 color;
    for (int channel = 0; channel < 3; ++channel) {
        const auto high = HexDigit(text[at + 1 + channel * 2]);
        const auto low = HexDigit(text[at + 2 + channel * 2]);
        if (!high || !low) return std::nullopt;
        color[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return color;
}

// Writes runs into a list kept from the last parse, reusing its strings, so a label
// rebuilt every frame costs no allocation once its texts have been seen.
class RunBuilder {
  public:
    RunBuilder(Vec4 baseColor, std::vector<ColorRun>& runs, std::vector<ColorRun>& spare)
        : base_(baseColor), runs_(runs), spare_(spare) {}

    void Append(char c) {
        const Vec4 color = Current();
        if (used_ > 0 && runs_[used_ - 1].color == color) {
            runs_[used_ - 1].text += c;
            return;
        }
        if (used_ == runs_.size()) {
            if (spare_.empty()) {
                runs_.emplace_back();
            } else {
                runs_.push_back(std::move(spare_.back()));
                spare_.pop_back();
            }
        }
        runs_[used_].text.assign(1, c);
        runs_[used_].color = color;
        ++used_;
    }
    void PushColor(Vec3 rgb) {
        if (depth_ < kInlineDepth) {
            inline_[depth_] = Vec4(rgb, base_.w);
        } else {
            deeper_.emplace_back(rgb, base_.w);
        }
        ++depth_;
    }
    bool PopColor() {
        if (depth_ == 0) return false;
        --depth_;
        if (depth_ >= kInlineDepth) deeper_.pop_back();
        return true;
    }
    // Runs left over keep their strings in the spares for a longer text later.
    void Finish() {
        while (runs_.size() > used_) {
            spare_.push_back(std::move(runs_.back()));
            runs_.pop_back();
        }
    }

  private:
    static constexpr std::size_t kInlineDepth = 8;

    Vec4 Current() const {
        if (depth_ == 0) return base_;
        return depth_ <= kInlineDepth ? inline_[depth_ - 1] : deeper_.back();
    }

    Vec4 base_;
    std::vector<ColorRun>& runs_;
    std::vector<ColorRun>& spare_;
    std::size_t used_ = 0;
    // The open colours, innermost last; nesting deeper than a label needs spills over.
    std::array<Vec4, kInlineDepth> inline_{};
    std::vector<Vec4> deeper_;
    std::size_t depth_ = 0;
};

}  // namespace

std::vector<ColorRun> ColorMarkup::Parse(std::string_view text, Vec4 baseColor) {
    std::vector<ColorRun> runs;
    std::vector<ColorRun> spare;
    ParseInto(text, baseColor, runs, spare);
    return runs;
}

void ColorMarkup::ParseInto(std::string_view text, Vec4 baseColor, std::vector<ColorRun>& runs,
                            std::vector<ColorRun>& spare) {
    // Byte by byte is safe for UTF-8: no byte of a multi-byte letter is an ASCII bracket.
    RunBuilder builder(baseColor, runs, spare);
    std::size_t at = 0;
    while (at < text.size()) {
        if (const auto color = ColorTagAt(text, at)) {
            builder.PushColor(*color);
            at += kColorTagLength;
        } else if (text.substr(at, kCloseTag.size()) == kCloseTag && builder.PopColor()) {
            at += kCloseTag.size();
        } else {
            builder.Append(text[at++]);
        }
    }
    builder.Finish();
}

}  // namespace wb
