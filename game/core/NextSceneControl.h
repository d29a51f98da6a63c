#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

class ADManager;
class BloodNum;
class CoinsNum;
class KeyNum;
class PlayerHealth;
class PlayerPower;
class PlayerSkill;
class PowerNum;
class Stones;

// A level's exit: the hero walking in sees the interstitial, and a moment later the whole
// game is saved and the loading screen is sent to the next level. One exit saves once.
class NextSceneControl final : public Component {
  public:
    static constexpr float kDelaySeconds = 0.27f;

    std::string nextScene;
    Ref<PlayerHealth> heroHealth;
    Ref<PlayerPower> heroPower;
    Ref<PlayerSkill> heroSkills;
    Ref<CoinsNum> coinCounter;
    Ref<KeyNum> keyCounter;
    Ref<Stones> stoneCounter;
    Ref<BloodNum> bloodCounter;
    Ref<PowerNum> powerCounter;
    Ref<ADManager> adManager;

    void OnTriggerEnter(Collider& other) override;

    // Saves the snapshot and leaves the level.
    void Nxt();

  private:
    bool HeroAlive() const;
    bool PartnersPresent();
    void WriteSnapshot();

    bool left = false;
};

}  // namespace wb
