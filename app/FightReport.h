#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wb {

// Watches a scene with a boss or a mini-boss and tells afterwards how the fight went:
// the skills the opponent used, the hero's casts, which of the hero's skill effects
// landed on whom, and how much health each side has left.
class FightReport {
  public:
    explicit FightReport(Engine& engine);

    bool HasOpponents() const { return !opponents_.empty(); }
    // Call after each tick.
    void Observe();
    std::vector<std::string> Lines() const;

  private:
    struct Opponent {
        Ref<GameObject> object;
        std::string name;
        std::string kind;
        float startHealth = 0.0f;
        float health = 0.0f;
        std::string lastState;
        std::map<std::string, int> skillsUsed;
        std::map<std::string, int> landed;  // the hero's effects that hit it, by effect name
        double defeatedAt = -1.0;
    };

    void ObserveOpponent(Opponent& opponent);
    void ObserveHero();
    void ObserveEffects();

    Engine& engine_;
    std::vector<Opponent> opponents_;
    Ref<GameObject> hero_;
    float heroStartHealth_ = 0.0f;
    float heroHealth_ = 0.0f;
    double heroFellAt_ = -1.0;
    std::map<std::string, bool> cooling_;
    std::map<std::string, int> casts_;
    std::set<std::pair<uint32_t, uint32_t>> countedEffects_;
};

}  // namespace wb
