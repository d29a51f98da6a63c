/*
 * Keeps the latest messages in memory and echoes them to stderr while echo is on. Writing and
 * reading take the same mutex, and lines() returns a copy, so a caller can walk it while other
 * threads write.
 */
#include "platform/Console.h"

#include <iostream>

namespace wb {

void Console::Write(Level level, const std::string& text) {
    std::lock_guard lock(mutex_);
    static constexpr std::size_t kKeptLines = 1000;
    // The 1001st message pushes out the first, so the list stays at 1000.
    if (lines_.size() == kKeptLines) lines_.erase(lines_.begin());
    lines_.push_back({level, text});
    if (!echo_) return;
    const char* prefix = level == Level::Error     ? "error: "
                         : level == Level::Warning ? "warning: "
                                                   : "";
    std::cerr << prefix << text << '\n';
}

std::vector<Console::Line> Console::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Console::Contains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace wb
