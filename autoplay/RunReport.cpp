/*
 * Keeps a record of the level in play and a list of those already left, and turns them into text.
 * EnterLevel opens the record, Play refreshes it each frame, and LeaveLevel files it and returns
 * its line. While no level is open, play time, deaths and purchases are dropped.
 */
#include "autoplay/RunReport.h"

#include <cstdio>

namespace wb {
namespace {

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string Skills(const std::vector<int>& skills) {
    if (skills.empty()) return "none";
    std::string text;
    for (int skill : skills) text += (text.empty() ? "" : ",") + std::to_string(skill);
    return text;
}

}  // namespace

void RunReport::EnterLevel(const std::string& name, bool retry) {
    // Time and deaths of each attempt add up in the same record, so the level still gets one line.
    if (retry && open_ && current_.name == name) return;
    if (open_) LeaveLevel();
    current_ = Level();
    current_.name = name;
    open_ = true;
}

void RunReport::Play(double gameSeconds, const WorldView& world) {
    if (!open_) return;
    // Time adds up, while counts and health are overwritten, so the line shows them as of the last
    // frame played.
    current_.gameSeconds += gameSeconds;
    current_.counts = world.counts();
    // The victory hides the controls: the skills stay as they were last seen.
    if (world.ControlsShown()) current_.skills = world.SkillsShown();
    current_.health = world.HeroHealth();
    current_.fullHealth = world.HeroFullHealth();
}

std::string RunReport::LeaveLevel() {
    // A second call returns an empty line and files nothing, so the level is not counted twice.
    if (!open_) return {};
    open_ = false;
    levels_.push_back(current_);
    return Line(current_);
}

std::string RunReport::Line(const Level& level) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "level %s: %.2f s, deaths %d, health %.0f of %.0f, coins %d, stones %d, keys %d, "
                  "purchases %zu",
                  level.name.c_str(), level.gameSeconds, level.deaths, level.health,
                  level.fullHealth, level.counts.coins, level.counts.stones, level.counts.keys,
                  level.purchases.size());
    // Purchases and skills are joined on outside the fixed buffer, so a long list is not cut
    // short.
    std::string line = text;
    if (!level.purchases.empty()) line += " (" + Join(level.purchases) + ")";
    return line + ", skills " + Skills(level.skills);
}

std::string RunReport::Totals(const std::string& outcome, uint64_t frames) const {
    double seconds = 0.0;
    int deaths = 0;
    size_t purchases = 0;
    std::vector<Level> levels = levels_;
    // The open level is added to a copy, so asking for totals does not close it.
    if (open_) levels.push_back(current_);
    for (const Level& level : levels) {
        seconds += level.gameSeconds;
        deaths += level.deaths;
        purchases += level.purchases.size();
    }
    // What the hero carries is taken from the latest level, not summed: 60 s with 10 coins, then
    // 90 s with 25, give 150 s and 25 coins.
    const Level last = levels.empty() ? Level() : levels.back();
    char text[320];
    std::snprintf(text, sizeof text,
                  "autoplay: %s; %zu levels, %.2f s of play, %llu frames, deaths %d, purchases "
                  "%zu, coins %d, stones %d, keys %d, skills ",
                  outcome.c_str(), levels.size(), seconds, static_cast<unsigned long long>(frames),
                  deaths, purchases, last.counts.coins, last.counts.stones, last.counts.keys);
    return text + Skills(last.skills);
}

}  // namespace wb
