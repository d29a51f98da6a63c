#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace wb {

// The engine's console: warnings and errors for players and developers, written to
// stderr and kept so tests can read what was reported. Game components never log.
class Console {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void Info(const std::string& text) { Write(Level::Info, text); }
    void Warn(const std::string& text) { Write(Level::Warning, text); }
    void Error(const std::string& text) { Write(Level::Error, text); }

    void SetEcho(bool echo) { echo_ = echo; }
    std::vector<Line> lines() const;
    bool Contains(const std::string& fragment) const;

  private:
    void Write(Level level, const std::string& text);

    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    bool echo_ = true;
};

}  // namespace wb
