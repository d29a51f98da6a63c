/*
 * Fights one opponent a frame at a time: walk into reach, wait out a reaction time, then hold the
 * attack button and tap a skill now and then. The opponent being faced, the reaction countdown and
 * the aim error carry over between calls, so Engage must be called once per frame. Drinking
 * potions uses a finger of its own and can go on during a fight.
 */
#include "autoplay/Fighter.h"

#include <algorithm>
#include <cmath>

#include "platform/world/Collider.h"

namespace wb {
namespace {

constexpr float kSwordReach = 0.75f;
constexpr float kKnockBack = 1.6f;
constexpr float kSkillRange = 4.0f;
constexpr int kSkillPressFrames = 4;
constexpr int kFramesBetweenSkills = 45;
constexpr float kDrinkPowerBelow = 25.0f;

}  // namespace

// Half the wider side of the body is added to the sword: a body 1.0 by 0.6 is reached from 0.75 +
// 0.5 = 1.25.
float Fighter::Reach(GameObject& opponent) {
    Collider* body = opponent.GetComponent<Collider>();
    if (!body) return kSwordReach;
    const Vec3 size = body->bounds().Size();
    return kSwordReach + 0.5f * std::max(size.x, size.z);
}

void Fighter::Engage(const WorldView& world, BotInput& input, PathFollower& follower,
                     GameObject& hero, GameObject& opponent) {
    const Vec3 at = hero.transform().position();
    const Vec3 target = opponent.transform().position();
    const float distance = FlatDistance(at, target);
    const float reach = Reach(opponent);
    // A hit throws the opponent back a step: the combo goes on while it comes back, rather
    // than the hero running after it and starting over.
    const bool striking = input.Holding(BotInput::kAttackFinger);
    // With a reach of 1.25, a hero already striking stays put until the opponent is more than 2.85
    // away.
    if (distance > (striking ? reach + kKnockBack : reach)) {
        // Forgetting the opponent makes the next approach draw a new reaction time and aim error.
        facing_ = {};
        StandDown(input);
        // Stopping at 0.8 of the reach leaves a margin, so the next frame's distance check passes.
        const PathFollower::Step step = follower.Follow(world, at, target, reach * 0.8f);
        input.Steer(step.stick);
        return;
    }
    follower.Reset();
    if (facing_.get() != &opponent) React(opponent);
    const float off = glm::radians(aimOffsetDegrees_);
    const Vec3 toward = target - at;
    // Turns the direction about the vertical axis by the aim error: (0, 0, 1) at 20 degrees
    // becomes (0.34, 0, 0.94).
    const Vec2 turn =
        PathFollower::StickToward({toward.x * std::cos(off) + toward.z * std::sin(off), 0.0f,
                                   toward.z * std::cos(off) - toward.x * std::sin(off)});
    if (reactionFrames_ > 0) {
        --reactionFrames_;
        input.Steer(turn);
        return;
    }
    input.Steer(profile_.standsToStrike ? Vec2(0.0f) : turn);
    if (auto sword = world.ButtonAt(WorldView::kAttackButton)) {
        // Asked for every frame, but does nothing while the finger is down; after a skill it
        // starts the attack again.
        input.Press(BotInput::kAttackFinger, *sword, 0);
    }
    // The count comes first in the condition, so it grows on every striking frame, even out of
    // skill range.
    if (++framesSinceSkill_ < kFramesBetweenSkills || distance > kSkillRange ||
        input.Holding(BotInput::kSkillFinger))
        return;
    for (const char* skill : WorldView::kSkillButtons) {
        if (auto button = world.ButtonAt(skill)) {
            // A skill cancels the held attack: the sword button is pressed anew after it.
            input.Lift(BotInput::kAttackFinger);
            input.Press(BotInput::kSkillFinger, *button, kSkillPressFrames);
            framesSinceSkill_ = 0;
            return;
        }
    }
}

void Fighter::React(GameObject& opponent) {
    facing_ = Ref<GameObject>(opponent);
    // For the novice this gives 0.25 to 0.40 s, or 15 to 24 frames, and an aim up to 20 degrees
    // off either way. The expert gets zero for both.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float seconds = profile_.reactionSeconds + profile_.reactionJitterSeconds * unit(random_);
    reactionFrames_ = static_cast<int>(std::lround(seconds * 60.0f));
    aimOffsetDegrees_ = profile_.aimErrorDegrees * (2.0f * unit(random_) - 1.0f);
}

void Fighter::StandDown(BotInput& input) {
    // Only the attack finger lifts; the stick and a running skill press are left alone.
    input.Lift(BotInput::kAttackFinger);
}

void Fighter::Drink(const WorldView& world, BotInput& input) {
    if (input.Holding(BotInput::kTapFinger)) return;
    const float health = world.HeroHealth() / world.HeroFullHealth();
    // A fallen hero, at zero health, drinks nothing. Health goes before power because both potions
    // share one finger.
    if (health > 0.0f && health < profile_.drinkHealthBelow) {
        if (auto potion = world.Button("BloodNum")) {
            input.Press(BotInput::kTapFinger, *potion, 1);
            return;
        }
    }
    if (world.HeroPower() < kDrinkPowerBelow && !world.SkillsShown().empty()) {
        if (auto potion = world.Button("PowerNum")) input.Press(BotInput::kTapFinger, *potion, 1);
    }
}

}  // namespace wb
