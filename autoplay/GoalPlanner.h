#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/WorldView.h"
#include "platform/Ref.h"

namespace wb {

// What the bot wants next in a level, chosen afresh every frame from what it sees: an
// opponent close by (or the one watched for a skill), the wise man it has not heard, the
// nearest pickup it can reach, an unlock, the merchant it has not visited, the exit; a gate
// when the exit lies behind one and a key is in hand; the boss's start; and the remaining
// opponents when nothing else is left.
class GoalPlanner {
  public:
    enum class Kind {
        kNone,
        kOpponent,
        kWiseMan,
        kPickup,
        kUnlock,
        kMerchant,
        kGate,
        kExit,
        kStart
    };

    struct Goal {
        Kind kind = Kind::kNone;
        Ref<GameObject> object;
        Vec3 where{0.0f};
        float arriveRadius = 0.4f;
        std::string Describe() const;
    };

    // Goals about as near as each other are ties: the seed leans the choice between them,
    // each goal's way for the whole run, by up to this part of its distance.
    static constexpr float kTieLeaning = 0.15f;

    explicit GoalPlanner(uint64_t seed = 0) : seed_(seed) {}

    Goal Choose(const WorldView& world, GameObject& hero);

    // The level started (again): what was done there is forgotten, except the wise man's
    // story, which a retry need not hear twice.
    void EnterLevel(const std::string& level, bool retry);
    // The hero stands at the goal: visits that count once are marked done.
    void Reached(const Goal& goal);
    // A goal tried too long without reaching it is given up for this level.
    void GiveUp(const Goal& goal);

  private:
    bool Reachable(const WorldView& world, Vec3 from, const GameObject* object, Vec3 to,
                   float radius, float* length = nullptr) const;
    bool CrossesExit(const NavPath& path, const GameObject& goal) const;
    bool Done(const GameObject& object) const;
    // The seed's lean on one goal, in [0, 1).
    float Leaning(const GameObject& object) const;
    Goal Nearest(const WorldView& world, Vec3 from, Kind kind,
                 const std::vector<GameObject*>& candidates, float radius) const;

    std::vector<std::pair<const GameObject*, WorldView::Circle>> exitZones_;
    std::set<const GameObject*> done_;
    std::set<std::string> heardWiseMan_;
    std::string level_;
    uint64_t seed_ = 0;
};

}  // namespace wb
