#include "app/FightPilot.h"

#include <cmath>

#include "game/bosses/BossHealth.h"
#include "game/core/Tags.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerSkill.h"
#include "game/player/SkillCD.h"
#include "platform/ui/HeadlessInput.h"

namespace wb {

namespace {
// The joystick's up is the camera's forward, which looks 45 degrees round the level.
constexpr float kCameraTurnDegrees = 45.0f;
// How long a skill button is held: long enough for the cast animation to start.
constexpr int kPressFrames = 8;
// Skills are worth casting from this close.
constexpr float kCastReach = 4.5f;
constexpr const char* kSkillActions[] = {"Skill1", "Skill2", "Skill3"};
constexpr const char* kSkillButtons[] = {PlayerControl::kSkillOneButton,
                                         PlayerControl::kSkillTwoButton,
                                         PlayerControl::kSkillThreeButton};
}  // namespace

GameObject* FightPilot::Opponent() const {
    for (const char* tag : {Tags::miniBoss, Tags::boss}) {
        GameObject* found = engine_.FindWithTag(tag);
        const BossHealth* health = found ? found->GetComponent<BossHealth>() : nullptr;
        if (health && health->bossHealth > 0.0f) return found;
    }
    return nullptr;
}

// Near the ring's reach, then under the blade, then right at its feet, in turn.
float FightPilot::Standoff() const {
    static constexpr float kStandoffs[] = {4.0f, 1.8f, 0.3f, 2.2f};
    const auto phase = static_cast<std::size_t>(engine_.time().time() / 3.0) % 4;
    return kStandoffs[phase];
}

void FightPilot::Drive() {
    GameObject* hero = engine_.FindWithTag(Tags::player);
    const PlayerHealth* health = hero ? hero->GetComponent<PlayerHealth>() : nullptr;
    GameObject* opponent = Opponent();
    if (!hero || !health || health->realHealth <= 0.0f || !opponent) {
        ReleaseAll();
        return;
    }
    // Every frame: the skills read their saved unlocks when they start.
    if (auto* skills = hero->GetComponent<PlayerSkill>()) {
        skills->skill1 = skills->skill2 = skills->skill3 = 1.0f;
    }
    Vec3 toward = opponent->transform().position() - hero->transform().position();
    toward.y = 0.0f;
    const float distance = glm::length(toward);
    if (!held_.empty() && ++heldFrames_ < kPressFrames) return;
    if (!held_.empty() && held_ != "Attack") ReleaseAll();
    if (distance > Standoff() + 0.4f) {
        Steer(toward);
        return;
    }
    if (moving_) {
        input_.Stick(0.0f, 0.0f);
        moving_ = false;
    }
    if (distance < kCastReach) {
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject* button = engine_.Find(kSkillButtons[i]);
            const SkillCD* cooldown = button ? button->GetComponent<SkillCD>() : nullptr;
            if (cooldown && cooldown->Ready()) {
                Hold(kSkillActions[i]);
                return;
            }
        }
    }
    if (held_ != "Attack") Hold("Attack");
}

void FightPilot::Steer(Vec3 toward) {
    if (held_ == "Attack") ReleaseAll();
    const float heading =
        glm::radians(glm::degrees(std::atan2(toward.x, toward.z)) + kCameraTurnDegrees);
    input_.Stick(std::sin(heading), std::cos(heading));
    moving_ = true;
}

void FightPilot::Hold(const std::string& action) {
    ReleaseAll();
    input_.ActionDown(action);
    held_ = action;
    heldFrames_ = 0;
}

void FightPilot::ReleaseAll() {
    if (!held_.empty()) input_.ActionUp(held_);
    held_.clear();
    if (moving_) input_.Stick(0.0f, 0.0f);
    moving_ = false;
}

}  // namespace wb
