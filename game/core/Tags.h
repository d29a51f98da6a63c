#pragma once

#include "platform/Engine.h"

namespace wb {

// The tags by which components find the hero, the bosses, the merchant and the
// camera, or recognise what touched their trigger. Set on objects in scene data.
class Tags final : public Component {
  public:
    static constexpr const char* player = "PlayerNinja";
    static constexpr const char* siren = "Siren";
    static constexpr const char* mainLight = "MainLight";
    static constexpr const char* enemy = "Enemy";
    static constexpr const char* gameController = "GameController";
    static constexpr const char* environment = "Environment";
    static constexpr const char* sword = "Sword";
    static constexpr const char* fader = "Fader";
    static constexpr const char* boss = "Boss";
    static constexpr const char* mainCamera = "MainCamera";
    static constexpr const char* salesMan = "SalesMan";
    static constexpr const char* miniBoss = "MiniBoss";
};

}  // namespace wb
