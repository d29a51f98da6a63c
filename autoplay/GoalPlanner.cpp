/*
 * Picks the bot's next target by walking a fixed list of wants and returning the first one a path
 * leads to. Choose first gathers the exit zones; Nearest then ranks the candidates of each want,
 * asking Reachable for a path and, through it, CrossesExit whether that path brushes an exit.
 * Reached and GiveUp strike objects off in done_, which Nearest skips and EnterLevel empties.
 * done_ holds bare addresses that are compared and not followed, so they mean something only
 * within one load of a level.
 */
#include "autoplay/GoalPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "platform/world/Collider.h"

namespace wb {
namespace {

// Opponents this close are fought before anything else is done.
constexpr float kEngageDistance = 7.0f;
// Measured along the path, so an enemy 5 away behind a wall with 14 to walk does not interrupt the
// other goals.
constexpr float kEngagePath = 10.0f;
// A share of full health: with 100 at full, a hero at 50 goes shopping and one at 70 does not.
constexpr float kShopForHealthBelow = 0.6f;
constexpr int32_t kPotionPrice = 50;

const char* KindName(GoalPlanner::Kind kind) {
    switch (kind) {
        case GoalPlanner::Kind::kNone:
            return "nothing it can reach (no exit, pickup, unlock or opponent)";
        case GoalPlanner::Kind::kOpponent:
            return "opponent";
        case GoalPlanner::Kind::kWiseMan:
            return "wise man";
        case GoalPlanner::Kind::kPickup:
            return "pickup";
        case GoalPlanner::Kind::kUnlock:
            return "unlock";
        case GoalPlanner::Kind::kMerchant:
            return "merchant";
        case GoalPlanner::Kind::kGate:
            return "gate";
        case GoalPlanner::Kind::kExit:
            return "exit";
        case GoalPlanner::Kind::kStart:
            return "start trigger";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when a
    // new kind is left out.
    return "?";
}

}  // namespace

std::string GoalPlanner::Goal::Describe() const {
    char where_[64];
    std::snprintf(where_, sizeof where_, " at (%.1f, %.1f)", where.x, where.z);
    std::string text = KindName(kind);
    if (object) text += " \"" + object->name() + "\"";
    if (kind != Kind::kNone) text += where_;
    return text;
}

// The old level_ must be compared before it is overwritten. Moving on to another level forgets
// that level's story, while a retry or the same name again keeps it.
void GoalPlanner::EnterLevel(const std::string& level, bool retry) {
    done_.clear();
    if (!retry && level != level_) heardWiseMan_.erase(level);
    level_ = level;
}

// Pickups, gates, exits and opponents are not marked, so they stay candidates for as long as the
// world lists them. The story is kept by level name, because done_ is emptied on a retry.
void GoalPlanner::Reached(const Goal& goal) {
    if (!goal.object) return;
    switch (goal.kind) {
        case Kind::kWiseMan:
            heardWiseMan_.insert(level_);
            break;
        case Kind::kMerchant:
        case Kind::kUnlock:
        case Kind::kStart:
            done_.insert(goal.object.get());
            break;
        default:
            break;
    }
}

// Strikes off goals of every kind, exits and opponents included, unlike Reached.
void GoalPlanner::GiveUp(const Goal& goal) {
    if (goal.object) done_.insert(goal.object.get());
    if (goal.kind == Kind::kWiseMan) heardWiseMan_.insert(level_);
}

bool GoalPlanner::Done(const GameObject& object) const {
    return done_.contains(&object);
}

// The length is written as soon as there is a path, even if the answer is then false. A null
// object leaves out both the trigger and the exit test.
bool GoalPlanner::Reachable(const WorldView& world, Vec3 from, const GameObject* object, Vec3 to,
                            float radius, float* length) const {
    const NavPath path = world.PathBetween(from, to);
    if (path.Empty()) return false;
    if (length) *length = path.Length();
    // A body that stands in the way ends the path short of its centre; reaching its
    // trigger volume is what counts.
    const Vec3 end = path.corners.back();
    // With a radius of 0.4, a partial path ending 0.9 from the centre counts as reached; one
    // ending 1.1 away must end inside the trigger.
    const bool reached = !path.partial || FlatDistance(end, to) <= radius + 0.6f ||
                         (object && WorldView::InsideTrigger(*object, end));
    return reached && (!object || !CrossesExit(path, *object));
}

bool GoalPlanner::CrossesExit(const NavPath& path, const GameObject& goal) const {
    for (const auto& [exit, zone] : exitZones_) {
        if (exit == &goal) continue;
        for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const Vec2 a(path.corners[i].x, path.corners[i].z);
            const Vec2 b(path.corners[i + 1].x, path.corners[i + 1].z);
            const Vec2 c(zone.centre.x, zone.centre.z);
            // Where the centre projects onto the segment, 0 at a and 1 at b; the floor avoids
            // dividing by zero when two corners coincide. For a (0,0), b (10,0) and c (4,1) it is
            // 0.4, the nearest point is (4,0) and the gap 1, which crosses a zone of radius 0.5
            // since the limit is 1.15.
            const float along = glm::dot(c - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f);
            const Vec2 nearest = a + glm::clamp(along, 0.0f, 1.0f) * (b - a);
            if (glm::length(c - nearest) < zone.radius + WorldView::kHeroGirth + 0.3f) return true;
        }
    }
    return false;
}

float GoalPlanner::Leaning(const GameObject& object) const {
    // Mixed from the seed and what marks the object out in its level (its name and where
    // it stands), so that the same seed leans the same way on every run.
    const Vec3 at = object.transform().position();
    uint64_t mix = seed_ ^ std::hash<std::string>{}(object.name());
    for (const float coordinate : {at.x, at.z}) {
        mix ^= static_cast<uint64_t>(static_cast<int64_t>(std::lround(coordinate * 10.0f)));
        mix = (mix ^ (mix >> 30)) * 0xbf58476d1ce4e5b9ull;
        mix = (mix ^ (mix >> 27)) * 0x94d049bb133111ebull;
        mix ^= mix >> 31;
    }
    // The top 24 bits fit a float exactly, so the result stays below 1 instead of rounding up to
    // it.
    return static_cast<float>(mix >> 40) / static_cast<float>(1ull << 24);
}

// Scores each path as its length times 1 to 1.15, and the lowest score wins. Length 10 with a
// leaning of 0.8 scores 11.2 and loses to length 10.5 with 0.2, which scores about 10.8. On equal
// scores the earlier candidate stays; with no candidate left the goal is kNone.
GoalPlanner::Goal GoalPlanner::Nearest(const WorldView& world, Vec3 from, Kind kind,
                                       const std::vector<GameObject*>& candidates,
                                       float radius) const {
    Goal best;
    float bestLength = std::numeric_limits<float>::max();
    for (GameObject* object : candidates) {
        if (Done(*object)) continue;
        const Vec3 to = object->transform().position();
        const float leaning = 1.0f + kTieLeaning * Leaning(*object);
        // Straight-line distance first: paths are planned only for the likely ones.
        if (FlatDistance(from, to) * leaning >= bestLength) continue;
        float length = 0.0f;
        if (!Reachable(world, from, object, to, radius, &length) || length * leaning >= bestLength)
            continue;
        bestLength = length * leaning;
        best.kind = kind;
        best.object = Ref<GameObject>(*object);
        best.where = to;
        best.arriveRadius = radius;
    }
    return best;
}

GoalPlanner::Goal GoalPlanner::Choose(const WorldView& world, GameObject& hero) {
    const Vec3 at = hero.transform().position();
    // An exit ends the level at a touch: on the way to anything else it is walked round,
    // and what lies only past it is left.
    std::vector<GameObject*> exits = world.ObjectsWith("NextSceneControl");
    for (GameObject* exit : world.ObjectsWith("NextSceneTrigger")) exits.push_back(exit);
    // Must be refilled before the first Nearest below, since CrossesExit reads it. An exit with
    // several trigger circles gets an entry for each.
    exitZones_.clear();
    for (GameObject* exit : exits) {
        for (const WorldView::Circle& zone : WorldView::TriggerCircles(*exit))
            exitZones_.emplace_back(exit, zone);
    }
    const std::vector<GameObject*> opponents = world.Opponents();

    // Fight what is close, and bosses once they are awake.
    std::vector<GameObject*> close;
    for (GameObject* opponent : opponents) {
        // Whatever Opponents() lists without the "Enemy" tag counts as a boss and is taken on at
        // any distance.
        const bool boss = !opponent->CompareTag("Enemy");
        if (boss || FlatDistance(at, opponent->transform().position()) < kEngageDistance)
            close.push_back(opponent);
    }
    Goal goal = Nearest(world, at, Kind::kOpponent, close, 1.0f);
    if (goal.kind != Kind::kNone) {
        float length = 0.0f;
        // Only the length is wanted here: Nearest has already accepted this goal.
        Reachable(world, at, nullptr, goal.where, 1.0f, &length);
        if (length < kEngagePath || !goal.object->CompareTag("Enemy")) return goal;
    }

    // The third skill waits for the first enemy of the level to be gone.
    const bool watchedEnemy = !world.ObjectsWith("Skill3Okey").empty();
    if (watchedEnemy) {
        // No distance limit applies; if the watched enemy is given up or out of reach, the choice
        // goes on down the list.
        if (GameObject* watched = world.engine().FindWithTag("Enemy");
            watched && WorldView::Fighting(*watched)) {
            goal = Nearest(world, at, Kind::kOpponent, {watched}, 1.0f);
            if (goal.kind != Kind::kNone) return goal;
        }
    }

    // Hurt, with nothing to drink and the coins for it: to the merchant first, again if
    // need be.
    const WorldView::Counts counts = world.counts();
    if (world.HeroHealth() < kShopForHealthBelow * world.HeroFullHealth() &&
        counts.healthPotions == 0 && counts.coins >= kPotionPrice) {
        std::vector<GameObject*> merchants = world.ObjectsWith("SalesManTrigger");
        // Lifts the mark of an earlier visit or a giving up, which would make Nearest skip the
        // merchant.
        for (GameObject* merchant : merchants) done_.erase(merchant);
        goal = Nearest(world, at, Kind::kMerchant, merchants, 0.6f);
        if (goal.kind != Kind::kNone) return goal;
    }

    if (!heardWiseMan_.contains(level_)) {
        goal = Nearest(world, at, Kind::kWiseMan, world.ObjectsWith("WiseManTrigger"), 0.6f);
        if (goal.kind != Kind::kNone) return goal;
    }

    // Pooled into one list so that the nearest wins whatever its kind.
    std::vector<GameObject*> pickups;
    for (const char* kind : {"CoinsTrigger", "StonesTrigger", "KeyTrigger"}) {
        for (GameObject* pickup : world.ObjectsWith(kind)) pickups.push_back(pickup);
    }
    goal = Nearest(world, at, Kind::kPickup, pickups, 0.3f);
    if (goal.kind != Kind::kNone) return goal;

    std::vector<GameObject*> unlocks = world.ObjectsWith("Skill2Okey");
    for (GameObject* unlock : world.ObjectsWith("Skill3Okey")) unlocks.push_back(unlock);
    goal = Nearest(world, at, Kind::kUnlock, unlocks, 0.4f);
    if (goal.kind != Kind::kNone) return goal;

    // The ordinary visit: here done_ is respected, so a merchant already visited is passed over.
    goal = Nearest(world, at, Kind::kMerchant, world.ObjectsWith("SalesManTrigger"), 0.6f);
    if (goal.kind != Kind::kNone) return goal;

    // Other exits still block the path to this one. Gates come after, so a key matters only when
    // no exit can be reached.
    goal = Nearest(world, at, Kind::kExit, exits, 0.3f);
    if (goal.kind != Kind::kNone) return goal;

    if (counts.keys > 0) {
        // The wide radius accepts a partial path that stops up to 1.8 from the gate's centre.
        goal = Nearest(world, at, Kind::kGate, world.ObjectsWith("TieMenTrigger"), 1.2f);
        if (goal.kind != Kind::kNone) return goal;
    }

    // A start trigger that has fired switches its volume off.
    std::vector<GameObject*> starts;
    for (const char* kind : {"BossStartMove", "MiniBossStartMove"}) {
        for (GameObject* start : world.ObjectsWith(kind)) {
            // A trigger without a collider is kept as a candidate.
            const Collider* volume = start->GetComponent<Collider>();
            if (!volume || volume->enabled()) starts.push_back(start);
        }
    }
    goal = Nearest(world, at, Kind::kStart, starts, 0.4f);
    if (goal.kind != Kind::kNone) return goal;

    // The last resort, at any distance; kNone from here means nothing at all was found.
    return Nearest(world, at, Kind::kOpponent, opponents, 1.0f);
}

}  // namespace wb
