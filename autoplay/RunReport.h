#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/WorldView.h"

namespace wb {

// The run as the bot tells it: one line per level it leaves (or wins), and the totals.
class RunReport {
  public:
    struct Level {
        std::string name;
        double gameSeconds = 0.0;
        int deaths = 0;
        WorldView::Counts counts;  // when the level was left
        std::vector<std::string> purchases;
        std::vector<int> skills;  // shown when the level was left
        // The hero's health as it left.
        float health = 0.0f;
        float fullHealth = 0.0f;
    };

    // A level scene opened; a retry of the same level keeps counting on its line.
    void EnterLevel(const std::string& name, bool retry);
    // A frame of play in the current level.
    void Play(double gameSeconds, const WorldView& world);
    void Death() {
        if (open_) current_.deaths++;
    }
    void Purchase(const std::string& what) {
        if (open_) current_.purchases.push_back(what);
    }
    // The level is left: its line is written. Returns it.
    std::string LeaveLevel();
    bool inLevel() const { return open_; }
    const Level& current() const { return current_; }

    const std::vector<Level>& levels() const { return levels_; }
    static std::string Line(const Level& level);
    std::string Totals(const std::string& outcome, uint64_t frames) const;

  private:
    std::vector<Level> levels_;
    Level current_;
    bool open_ = false;
};

}  // namespace wb
