#pragma once

#include <random>

#include "autoplay/BotInput.h"
#include "autoplay/BotProfile.h"
#include "autoplay/PathFollower.h"
#include "autoplay/WorldView.h"

namespace wb {

// The bot's fighting hands: closes in on an opponent along the mesh, faces it with the
// stick and holds the sword button, presses a skill button whenever one takes touches, and
// drinks a potion when health or power runs low.
class Fighter {
  public:
    Fighter(const BotProfile& profile, uint64_t seed) : profile_(profile), random_(seed) {}

    // Moves toward or strikes `opponent` this frame; the stick and the attack finger.
    void Engage(const WorldView& world, BotInput& input, PathFollower& follower, GameObject& hero,
                GameObject& opponent);
    // Lifts the sword finger (no opponent in reach).
    void StandDown(BotInput& input);
    // Taps a potion button when it is needed and takes touches.
    void Drink(const WorldView& world, BotInput& input);

    // How far the sword reaches an opponent of this size, centre to centre.
    static float Reach(GameObject& opponent);

  private:
    // A new opponent in reach, or the same one back in reach: the hands need a moment.
    void React(GameObject& opponent);

    BotProfile profile_;
    std::mt19937_64 random_;
    int framesSinceSkill_ = 1000;  // the first skill goes at once
    Ref<GameObject> facing_;       // the opponent in reach the hero last turned to
    int reactionFrames_ = 0;
    float aimOffsetDegrees_ = 0.0f;
};

}  // namespace wb
