#pragma once

#include "platform/Engine.h"

namespace wb {

class AttackCol;

// The hero's attack power (which sets the sword's damage) and current power (0 to
// 100, spent by the skills and regained over time), with the two upgrades that add to
// both while owned.
class PlayerPower final : public Component {
  public:
    static constexpr float kPowerCeiling = 100.0f;
    static constexpr float kFireBlendBonus = 150.0f;
    static constexpr float kRedCoreBonus = 350.0f;

    float playerPower = 20.0f;
    float realPower = 100.0f;
    float powerPercent = 1.0f;
    float replySpeed = 5.0f;
    float fireBlend = 0.0f;
    Ref<GameObject> fireBlendEffect;
    float redCore = 0.0f;
    Ref<GameObject> redCoreEffect;
    Ref<AttackCol> weaponHit;

    void TakePower(float amount) { realPower += amount; }
    // The current power as the display counts it: cut to a whole number, within 0..100
    // even between a change and the frame that applies the limit.
    float WholePower() const;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace wb
