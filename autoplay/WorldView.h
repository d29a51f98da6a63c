#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/navigation/NavPath.h"

namespace wb {

class TouchArea;

// Distance on the ground, heights left out: what matters for reaching a thing.
inline float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The bot's eyes: what a player sees of the world and the screen, read from the engine
// without changing anything. Objects are recognised by what they carry (the pickup, the
// merchant's area, an exit) the way a player recognises them by their look.
class WorldView {
  public:
    // The HUD's buttons, where a player finds them on the screen.
    static constexpr const char* kAttackButton =
        "UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton";
    static constexpr const char* kSkillButtons[3] = {
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill3"};

    struct Counts {
        int32_t coins = 0;
        int32_t stones = 0;
        int32_t keys = 0;
        int32_t healthPotions = 0;
        int32_t powerPotions = 0;
        bool operator==(const Counts&) const = default;
    };

    explicit WorldView(Engine& engine) : engine_(engine) {}

    Engine& engine() const { return engine_; }
    const std::string& sceneName() const;
    // A level is a scene with the hero in it.
    GameObject* Hero() const;
    float HeroHealth() const;      // 0 when there is no hero
    float HeroFullHealth() const;  // above 0
    float HeroPower() const;
    bool HeroOwnsFireBlend() const;
    bool HeroOwnsRedCore() const;
    // The counters in the HUD's corner; zero where the scene has none.
    Counts counts() const;
    // Which skill buttons the HUD shows (a locked skill's button is hidden).
    std::vector<int> SkillsShown() const;
    // Whether the HUD's buttons are up at all (a pause or the end of the game hides them).
    bool ControlsShown() const;

    // Active objects carrying a component of the named type, in scene order.
    std::vector<GameObject*> ObjectsWith(std::string_view componentType) const;
    static Component* ComponentOf(const GameObject& object, std::string_view componentType);
    // Opponents that still fight: enemies, and bosses once they have woken.
    std::vector<GameObject*> Opponents() const;
    static bool Fighting(const GameObject& opponent);

    // The centre of a button a tap would reach now (shown, taking touches, not covered),
    // found by the component on it or by its path.
    // With a name, only a button of that name counts.
    std::optional<Vec2> Button(std::string_view componentType, std::string_view name = {}) const;
    // Whether such a button is up at all, even under the cover that hides a scene's first
    // moments: a player waits for it rather than walking away.
    bool Shown(std::string_view componentType, std::string_view name = {}) const;
    std::optional<Vec2> ButtonAt(std::string_view path) const;
    bool Tappable(const TouchArea& area) const;

    // How wide the hero is, seen from above.
    static constexpr float kHeroGirth = 0.35f;
    struct Circle {
        Vec3 centre{0.0f};
        float radius = 0.0f;
    };
    // The circles that fit inside the object's trigger volumes, seen from above.
    static std::vector<Circle> TriggerCircles(const GameObject& object);
    // Whether a point stands well inside one of the object's trigger volumes: where walking
    // into it has set it off.
    static bool InsideTrigger(const GameObject& object, Vec3 point);

    // A path over the walkable surface; empty when either end is off it.
    NavPath PathBetween(Vec3 from, Vec3 to) const;

  private:
    template <class T>
    const T* OnHero() const;
    template <class T>
    const T* AnyInScene() const;

    Engine& engine_;
};

}  // namespace wb
