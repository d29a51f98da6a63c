#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "autoplay/BotInput.h"
#include "autoplay/BotProfile.h"
#include "autoplay/Fighter.h"
#include "autoplay/GoalPlanner.h"
#include "autoplay/PathFollower.h"
#include "autoplay/RunReport.h"
#include "autoplay/ScreenClicker.h"
#include "autoplay/ShopClicker.h"
#include "autoplay/WorldView.h"

namespace wb {

// A player program: every frame it looks at the screen and the world and makes the input
// a person would (the stick, taps and holds on the buttons), and nothing else. From the
// intro it presses Play, reads the wise man, walks the levels to their pickups, merchant,
// unlocks and exits, fights on the way, plays a level again after a defeat, and ends at
// the end-of-game prompt after the final victory.
class Autoplay {
  public:
    enum class Outcome { kPlaying, kFinished, kStuck };
    // Frames without progress before the bot says it is stuck: 60 s of play.
    static constexpr uint64_t kStuckFrames = 3600;

    // `say` gets each level's line as the level is left.
    Autoplay(Engine& engine, HeadlessInput& input, uint64_t seed,
             std::function<void(const std::string&)> say,
             const BotProfile& profile = BotProfile::Expert());

    // Reads what the last frame left and makes this frame's input; call before each tick.
    void BeforeTick();

    Outcome outcome() const { return outcome_; }
    // Where and at what the bot is stuck.
    const std::string& stuckAt() const { return stuckAt_; }
    const RunReport& report() const { return report_; }
    // The totals and how the run ended (`scene`: where it stopped, if not finished).
    std::string Summary(const std::string& scene) const;
    uint64_t frames() const { return frames_; }
    // A moment worth a picture, once each: "merchant-<level>" when his wares open, "victory".
    std::optional<std::string> TakeMoment();

  private:
    void FollowScenes();
    void PlayLevel(GameObject& hero);
    void WatchProgress(GameObject* hero);
    void Stuck(std::string where);
    void Progressed() { framesSinceProgress_ = 0; }
    // Coming closer to the goal is progress, and keeps the goal from being given up.
    void CloserTo(float distance);
    void Moment(std::string name);
    // A line a second on stderr (WAKEBLADE_AUTOPLAY_TRACE set): for whoever tunes the bot.
    void Trace(GameObject* hero) const;

    Engine& engine_;
    WorldView world_;
    BotInput input_;
    PathFollower follower_;
    Fighter fighter_;
    GoalPlanner planner_;
    ScreenClicker screen_;
    ShopClicker shop_;
    RunReport report_;
    std::function<void(const std::string&)> say_;
    bool trace_ = false;

    Outcome outcome_ = Outcome::kPlaying;
    std::string stuckAt_;
    uint64_t frames_ = 0;
    std::string scene_;
    Ref<GameObject> hero_;
    bool heroDown_ = false;
    std::map<std::string, int> fallsIn_;  // by level, over the whole run
    bool wonTheGame_ = false;
    size_t boughtSeen_ = 0;

    // Progress: what changed last, and for how long nothing has.
    uint64_t framesSinceProgress_ = 0;
    int tapsSeen_ = 0;
    int tapsInScene_ = 0;
    WorldView::Counts lastCounts_;
    float lastOpponentHealth_ = 0.0f;
    GoalPlanner::Goal goal_;
    float bestDistance_ = 0.0f;
    uint64_t framesOnGoal_ = 0;
    int framesMet_ = 0;

    std::vector<std::string> momentsTaken_;
    std::optional<std::string> moment_;
};

}  // namespace wb
