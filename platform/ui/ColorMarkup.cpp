#include "platform/ui/ColorMarkup.h"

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

class RunBuilder {
  public:
    explicit RunBuilder(Vec4 baseColor) : colors_{baseColor} {}

    void Append(char c) { pending_ += c; }
    void PushColor(Vec3 rgb) {
        Flush();
        colors_.emplace_back(rgb, colors_.front().w);
    }
    bool PopColor() {
        if (colors_.size() < 2) return false;
        Flush();
        colors_.pop_back();
        return true;
    }
    std::vector<ColorRun> Finish() {
        Flush();
        return std::move(runs_);
    }

  private:
    void Flush() {
        if (pending_.empty()) return;
        if (!runs_.empty() && runs_.back().color == colors_.back()) {
            runs_.back().text += pending_;
        } else {
            runs_.push_back({pending_, colors_.back()});
        }
        pending_.clear();
    }

    std::vector<Vec4> colors_;
    std::vector<ColorRun> runs_;
    std::string pending_;
};

}  // namespace

std::vector<ColorRun> ColorMarkup::Parse(std::string_view text, Vec4 baseColor) {
    // Byte by byte is safe for UTF-8: no byte of a multi-byte letter is an ASCII bracket.
    RunBuilder builder(baseColor);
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
    return builder.Finish();
}

}  // namespace wb
