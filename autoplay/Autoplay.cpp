#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "game/bosses/BossHealth.h"
#include "game/enemies/EnemyHealth.h"
#include "platform/animation/Animator.h"

namespace wb {
namespace {

// A goal chased this long without coming closer is given up for the level.
constexpr uint64_t kGiveUpFrames = 1800;
// Coming this much closer to the goal counts as progress.
constexpr float kCloser = 1.0f;
// No screen of the game needs more taps than this before something else happens.
constexpr int kTapsThatCount = 40;
// A retry resets the progress counter only while the level has seen fewer falls than this; from
// the fifth fall on it does not.
constexpr int kRetriesThatCount = 5;
// A level the hero falls in this often is beyond the bot.
constexpr int kFallsBeforeGivingUp = 12;
// How long the bot waits by the wise man or the merchant for his panel.
constexpr int kMeetingFrames = 90;

// One number for all opponents, so that a hit on any of them shows as a drop. An object with
// neither component adds nothing.
float OpponentHealth(const WorldView& world) {
    float total = 0.0f;
    for (GameObject* opponent : world.Opponents()) {
        if (const auto* health = opponent->GetComponent<EnemyHealth>()) total += health->realHealth;
        if (const auto* health = opponent->GetComponent<BossHealth>()) total += health->bossHealth;
    }
    return total;
}

// Compares the kind and the object's identity but not the position, so an opponent that walks
// about stays the same goal and keeps its counters.
bool SameGoal(const GoalPlanner::Goal& a, const GoalPlanner::Goal& b) {
    return a.kind == b.kind && a.object.get() == b.object.get();
}

}  // namespace

Autoplay::Autoplay(Engine& engine, HeadlessInput& input, uint64_t seed,
                   std::function<void(const std::string&)> say, const BotProfile& profile)
    : engine_(engine),
      world_(engine),
      input_(input, profile.eightWayStick),
      follower_(seed),
      fighter_(profile, seed),
      planner_(seed),
      say_(std::move(say)),
      trace_(std::getenv("WAKEBLADE_AUTOPLAY_TRACE") != nullptr) {}

std::string Autoplay::Summary(const std::string& scene) const {
    switch (outcome_) {
        case Outcome::kFinished:
            return report_.Totals("finished: the final victory, and the end-of-game prompt shown",
                                  frames_);
        case Outcome::kStuck:
            return report_.Totals(stuckAt_, frames_);
        case Outcome::kPlaying:
            break;
    }
    return report_.Totals(
        "stopped after " + std::to_string(frames_) + " frames in " + scene + ", not finished",
        frames_);
}

std::optional<std::string> Autoplay::TakeMoment() {
    // The exchange empties the slot, so a moment is handed out once. A plain move would leave the
    // optional engaged with a moved-from string.
    return std::exchange(moment_, std::nullopt);
}

// A name is accepted once in the whole run, so callers may repeat it every frame. A new name
// replaces one that has not been fetched yet.
void Autoplay::Moment(std::string name) {
    if (std::find(momentsTaken_.begin(), momentsTaken_.end(), name) != momentsTaken_.end()) return;
    momentsTaken_.push_back(name);
    moment_ = std::move(name);
}

void Autoplay::BeforeTick() {
    if (outcome_ != Outcome::kPlaying) return;
    ++frames_;
    input_.BeginFrame();
    screen_.Tick();
    FollowScenes();

    GameObject* hero = world_.Hero();
    if (hero && world_.HeroHealth() <= 0.0f && !heroDown_) {
        // Fallen: the defeat panel comes next.
        heroDown_ = true;
        report_.Death();
        // Counted over the whole run: a defeat in the final arena plays the level before it
        // again, so the arena's own line starts afresh each time.
        const int falls = ++fallsIn_[world_.sceneName()];
        if (falls >= kFallsBeforeGivingUp) {
            Stuck("stuck in " + world_.sceneName() + ": the hero fell there " +
                  std::to_string(falls) + " times");
            return;
        }
    }
    const ScreenClicker::Screen screen = screen_.Answer(world_, input_, wonTheGame_);
    if (screen == ScreenClicker::Screen::kVictory) Moment("victory");
    if (screen_.lastTapped() == "GameVictory" && !wonTheGame_) {
        wonTheGame_ = true;
        Progressed();
    }
    if (screen == ScreenClicker::Screen::kEndPrompt) {
        input_.LetGo();
        report_.LeaveLevel();
        outcome_ = Outcome::kFinished;
        return;
    }
    if (hero && report_.inLevel()) report_.Play(engine_.time().step(), world_);
    if (screen == ScreenClicker::Screen::kAnswering || screen == ScreenClicker::Screen::kVictory) {
        input_.LetGo();
        follower_.Reset();
        // Turning pages is progress; tapping the same screen on and on is not.
        if (screen_.taps() != tapsSeen_ && ++tapsInScene_ <= kTapsThatCount) Progressed();
        tapsSeen_ = screen_.taps();
    } else if (hero) {
        PlayLevel(*hero);
    } else {
        input_.LetGo();
    }
    WatchProgress(hero);
    if (trace_ && frames_ % 60 == 0) Trace(hero);
}

void Autoplay::Trace(GameObject* hero) const {
    const WorldView::Counts counts = world_.counts();
    std::fprintf(stderr, "[%llu %s] ", static_cast<unsigned long long>(frames_),
                 world_.sceneName().c_str());
    if (hero) {
        const Vec3 at = hero->transform().position();
        const Animator* animator = hero->GetComponent<Animator>();
        std::fprintf(stderr, "hero (%.1f, %.1f) %s health %.0f power %.0f ", at.x, at.z,
                     animator ? std::string(animator->currentState()).c_str() : "-",
                     world_.HeroHealth(), world_.HeroPower());
    }
    std::fprintf(stderr, "coins %d stones %d keys %d potions %d/%d; %s", counts.coins,
                 counts.stones, counts.keys, counts.healthPotions, counts.powerPotions,
                 goal_.Describe().c_str());
    if (hero && goal_.object) {
        std::fprintf(
            stderr, " %.1f away%s",
            FlatDistance(hero->transform().position(), goal_.object->transform().position()),
            input_.Holding(BotInput::kAttackFinger) ? ", striking" : "");
    }
    std::fprintf(stderr, "; opponents' health %.0f; last tap %s\n", OpponentHealth(world_),
                 screen_.lastTapped().c_str());
}

// Tells a new scene by its name and a reloaded one by its different hero object. When the hero
// merely disappears, nothing is reset.
void Autoplay::FollowScenes() {
    const std::string& scene = world_.sceneName();
    GameObject* hero = world_.Hero();
    const bool newScene = scene != scene_;
    const bool newHero = hero && hero != hero_.get();
    if (!newScene && !newHero) return;
    // Playing a level again is progress, but not for ever: a hero who falls every time
    // is stuck there all the same.
    const bool retry = !newScene && heroDown_;
    if (!retry || report_.current().deaths < kRetriesThatCount) Progressed();
    input_.LetGo();
    follower_.Reset();
    if (newScene && report_.inLevel()) {
        // A carried hero walks on into the next scene; the level it left ends here.
        say_(report_.LeaveLevel());
    }
    if (hero) {
        report_.EnterLevel(scene, retry);
        planner_.EnterLevel(scene, retry);
        shop_.Leave();
    }
    scene_ = scene;
    tapsInScene_ = 0;
    // Emptied when the scene has no hero, so that one who appears later in the same scene is
    // noticed as new.
    hero_ = hero ? Ref<GameObject>(*hero) : Ref<GameObject>();
    heroDown_ = false;
}

void Autoplay::PlayLevel(GameObject& hero) {
    if (heroDown_) {
        input_.LetGo();
        return;
    }

    // While the bot is buying, the shop owns the whole frame: the hero stands still and no goal is
    // chosen, so the goal's counters do not run.
    const ShopClicker::State shopping = shop_.Shop(world_, input_, screen_);
    while (boughtSeen_ < shop_.bought().size()) report_.Purchase(shop_.bought()[boughtSeen_++]);
    if (shopping == ShopClicker::State::kDone && goal_.kind == GoalPlanner::Kind::kMerchant) {
        // Bought what it could: the merchant's visit is over.
        planner_.Reached(goal_);
    }
    if (shopping == ShopClicker::State::kBuying) {
        Moment("merchant-" + world_.sceneName());
        input_.Steer(Vec2(0.0f));
        fighter_.StandDown(input_);
        return;
    }

    // Drinking uses the tap finger, so it can share a frame with walking or striking.
    fighter_.Drink(world_, input_);
    const GoalPlanner::Goal goal = planner_.Choose(world_, hero);
    const Vec3 at = hero.transform().position();
    // The goal is chosen afresh every frame, but the counters restart only when it changes. The
    // largest float as best distance makes the first measurement count as progress. For an
    // unchanged goal, goal_ keeps its old position, so the steering below uses the local copy.
    if (!SameGoal(goal, goal_)) {
        goal_ = goal;
        bestDistance_ = std::numeric_limits<float>::max();
        framesOnGoal_ = 0;
        framesMet_ = 0;
        if (goal.kind != GoalPlanner::Kind::kMerchant) shop_.Leave();
    }
    if (goal.kind == GoalPlanner::Kind::kNone) {
        input_.Steer(Vec2(0.0f));
        fighter_.StandDown(input_);
        return;
    }
    // Counts frames since the hero last came closer. The limit of 1800 is half of kStuckFrames,
    // which leaves time to try another goal before the run counts as stuck.
    if (++framesOnGoal_ > kGiveUpFrames) {
        planner_.GiveUp(goal);
        goal_ = {};
        return;
    }

    // Engage does its own walking and striking, and there is no arrival: the goal ends when the
    // planner stops choosing this opponent.
    if (goal.kind == GoalPlanner::Kind::kOpponent && goal.object) {
        CloserTo(FlatDistance(at, goal.object->transform().position()));
        fighter_.Engage(world_, input_, follower_, hero, *goal.object);
        return;
    }
    fighter_.StandDown(input_);
    const PathFollower::Step step = follower_.Follow(world_, at, goal.where, goal.arriveRadius);
    // Along the path: a long way round a wall first leads away from the goal.
    CloserTo(step.remaining);
    // Standing in the trigger volume is enough for most goals, even where the centre cannot be
    // reached; a pickup has to be approached to its arrive radius.
    const bool inside = goal.object && WorldView::InsideTrigger(*goal.object, at) &&
                        goal.kind != GoalPlanner::Kind::kPickup;
    if (step.arrived || inside) {
        input_.Steer(Vec2(0.0f));
        // Someone to meet: wait a moment for them to speak before moving on.
        const bool meeting =
            goal.kind == GoalPlanner::Kind::kWiseMan || goal.kind == GoalPlanner::Kind::kMerchant;
        // Without a meeting the counter is not touched. Reached marks nothing for pickups, gates
        // and exits, so these are chosen again for as long as the world lists them.
        if (!meeting || ++framesMet_ >= kMeetingFrames) planner_.Reached(goal);
        return;
    }
    input_.Steer(step.stick);
}

void Autoplay::CloserTo(float distance) {
    if (distance >= bestDistance_ - kCloser) return;
    bestDistance_ = distance;
    framesOnGoal_ = 0;
    Progressed();
}

// Runs after the frame's play, so progress made there has already cleared the counter. A change of
// the counts in either direction is progress, so spending coins is too. A rise in the opponents'
// health, as when a new one appears, only moves the baseline.
void Autoplay::WatchProgress(GameObject* hero) {
    const WorldView::Counts counts = world_.counts();
    if (counts != lastCounts_) {
        lastCounts_ = counts;
        Progressed();
    }
    const float opponents = OpponentHealth(world_);
    if (opponents < lastOpponentHealth_) Progressed();
    lastOpponentHealth_ = opponents;

    if (++framesSinceProgress_ < kStuckFrames) return;
    char where[96] = "";
    if (hero) {
        const Vec3 at = hero->transform().position();
        std::snprintf(where, sizeof where, " at (%.1f, %.1f)", at.x, at.z);
    }
    Stuck(hero ? "stuck in " + world_.sceneName() + where + " for 60 s of play, going to " +
                     goal_.Describe()
               : "stuck in " + world_.sceneName() + " for 60 s of play, no hero");
}

// Ends the run for good, since BeforeTick returns at once from now on. The level's line is said
// here because no later scene change will be followed.
void Autoplay::Stuck(std::string where) {
    outcome_ = Outcome::kStuck;
    input_.LetGo();
    stuckAt_ = std::move(where);
    if (report_.inLevel()) say_(report_.LeaveLevel());
}

}  // namespace wb
