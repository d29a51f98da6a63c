#pragma once

#include <cstdint>

#include "platform/Engine.h"

namespace wb {

// The short sign of what a pickup gave: "+10" for coins and stones, the key's icon with its
// word for a key. It floats up over the hero's head, carried by him and turned like the
// camera, fades, and goes after `lifetime` seconds of game time.
class PickupPopup final : public Component {
  public:
    // The child whose Label shows the amount; a popup without one (the key's) keeps its text.
    static constexpr const char* kAmountLabel = "Amount";

    float lifetime = 1.1f;
    float startHeight = 2.6f;  // over the hero's feet
    float rise = 0.7f;         // metres risen over the lifetime
    Ref<GameObject> target;

    // Spawns `popup` over the hero, showing "+amount" when the popup has an amount label.
    // Nothing happens without a template or a hero.
    static void Spawn(Engine& engine, const TemplateRef& popup, int32_t amount);

    void OnFrame() override;

  private:
    void Place();

    float age_ = 0.0f;
};

}  // namespace wb
