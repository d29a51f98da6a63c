/*
 * Reads the running game for the bot and changes nothing in it: the hero's state, the counters,
 * the opponents, the buttons on screen, trigger volumes and paths. Each call looks things up in
 * the engine again and no result is cached here, so answers fit the current frame, and the object
 * pointers should not be kept without care for their lifetime. A missing hero or component yields
 * a plain default instead of an error. The screen queries build on ObjectsWith and the touch
 * areas, while Opponents filters tagged objects through Fighting.
 */
#include "autoplay/WorldView.h"

#include <algorithm>

#include "game/bosses/BossHealth.h"
#include "game/enemies/EnemyHealth.h"
#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/PowerNum.h"
#include "game/inventory/Stones.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMesh.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Collider.h"
#include "platform/world/NavigationSystem.h"

namespace wb {
namespace {

// Judged by the name of the current animation state, so a state such as "DeathFall" counts. An
// object without an animator is not taken as dying.
bool IsDying(const GameObject& object) {
    const Animator* animator = object.GetComponent<Animator>();
    if (!animator) return false;
    const std::string_view state = animator->currentState();
    return state.find("Dying") != std::string_view::npos ||
           state.find("Dead") != std::string_view::npos ||
           state.find("Death") != std::string_view::npos;
}

}  // namespace

const std::string& WorldView::sceneName() const {
    return engine_.scenes().currentName();
}

GameObject* WorldView::Hero() const {
    return engine_.FindWithTag("PlayerNinja");
}

// Null both when there is no hero and when the hero lacks the component, so callers need a single
// check.
template <class T>
const T* WorldView::OnHero() const {
    const GameObject* hero = Hero();
    return hero ? hero->GetComponent<T>() : nullptr;
}

float WorldView::HeroHealth() const {
    const auto* health = OnHero<PlayerHealth>();
    return health ? health->realHealth : 0.0f;
}

// Falls back to 1 when there is no hero or no positive maximum, so that a share of health can be
// worked out without dividing by zero.
float WorldView::HeroFullHealth() const {
    const auto* health = OnHero<PlayerHealth>();
    return health && health->playerHealth > 0.0f ? health->playerHealth : 1.0f;
}

float WorldView::HeroPower() const {
    const auto* power = OnHero<PlayerPower>();
    return power ? power->realPower : 0.0f;
}

bool WorldView::HeroOwnsFireBlend() const {
    const auto* power = OnHero<PlayerPower>();
    return power && power->fireBlend != 0.0f;
}

bool WorldView::HeroOwnsRedCore() const {
    const auto* power = OnHero<PlayerPower>();
    return power && power->redCore != 0.0f;
}

// Walks the scene's component list and takes the first match, derived types included. It does not
// test whether the component is active, which is what lets counts read hidden counters.
template <class T>
const T* WorldView::AnyInScene() const {
    for (const Component* component : engine_.scene().components()) {
        if (const auto* found = dynamic_cast<const T*>(component)) return found;
    }
    return nullptr;
}

WorldView::Counts WorldView::counts() const {
    // Read also while a panel hides the HUD: the player remembers what they carry.
    Counts counts;
    if (const auto* coins = AnyInScene<CoinsNum>()) counts.coins = coins->coins;
    if (const auto* stones = AnyInScene<Stones>()) counts.stones = stones->stones;
    if (const auto* keys = AnyInScene<KeyNum>()) counts.keys = keys->keys;
    if (const auto* blood = AnyInScene<BloodNum>()) counts.healthPotions = blood->bloodNum;
    if (const auto* power = AnyInScene<PowerNum>()) counts.powerPotions = power->powerNum;
    return counts;
}

std::vector<int> WorldView::SkillsShown() const {
    std::vector<int> shown;
    // Skills are numbered from 1: finding the first and third buttons gives {1, 3}.
    for (int skill = 0; skill < 3; ++skill) {
        if (engine_.Find(kSkillButtons[skill])) shown.push_back(skill + 1);
    }
    return shown;
}

bool WorldView::ControlsShown() const {
    return engine_.Find(kAttackButton) != nullptr;
}

// Compares the exact type name, so unlike AnyInScene it does not find a derived type by the name
// of its base.
Component* WorldView::ComponentOf(const GameObject& object, std::string_view componentType) {
    for (const auto& component : object.components()) {
        if (component->type().name() == componentType) return component.get();
    }
    return nullptr;
}

std::vector<GameObject*> WorldView::ObjectsWith(std::string_view componentType) const {
    std::vector<GameObject*> found;
    engine_.scene().Visit([&](GameObject& object) {
        // Tests the object's own switch, not its parents'; Button checks activeInHierarchy itself
        // for that reason.
        if (!object.activeSelf()) return false;
        if (!object.destroyPending() && ComponentOf(object, componentType))
            found.push_back(&object);
        return true;
    });
    return found;
}

bool WorldView::Fighting(const GameObject& opponent) {
    if (!opponent.activeInHierarchy() || opponent.destroyPending() || IsDying(opponent))
        return false;
    // For an ordinary enemy the health alone decides. A boss with health left must still pass the
    // behaviour test below.
    if (const auto* health = opponent.GetComponent<EnemyHealth>()) return health->realHealth > 0.0f;
    if (const auto* health = opponent.GetComponent<BossHealth>()) {
        if (health->bossHealth <= 0.0f) return false;
    }
    // A boss stands dormant, its behaviour switched off, until its fight begins.
    for (const char* behaviour : {"BossAI", "MiniBossAI"}) {
        if (const Component* ai = ComponentOf(opponent, behaviour)) return ai->enabled();
    }
    // An opponent with neither behaviour has nothing to mark it dormant, so it counts as fighting.
    return true;
}

// Grouped by tag, enemies first and bosses last, and not sorted by distance.
std::vector<GameObject*> WorldView::Opponents() const {
    std::vector<GameObject*> opponents;
    for (const char* tag : {"Enemy", "MiniBoss", "Boss"}) {
        for (GameObject* object : engine_.FindAllWithTag(tag)) {
            if (Fighting(*object)) opponents.push_back(object);
        }
    }
    return opponents;
}

bool WorldView::Tappable(const TouchArea& area) const {
    if (!area.isActiveAndEnabled()) return false;
    // A tap lands at the centre of the area, so another area on top there would take it instead.
    return engine_.system<UiSystem>().TopMostAreaAt(area.center()) == &area;
}

// An empty name accepts any object with the component. A match that is covered or switched off is
// passed over, so a later one can still be returned.
std::optional<Vec2> WorldView::Button(std::string_view componentType, std::string_view name) const {
    for (GameObject* object : ObjectsWith(componentType)) {
        if (!name.empty() && object->name() != name) continue;
        const TouchArea* area = object->GetComponent<TouchArea>();
        if (area && object->activeInHierarchy() && Tappable(*area)) return area->center();
    }
    return std::nullopt;
}

// Weaker than Button: the area must be enabled but may be covered. A panel can thus be known to be
// up before its button can be tapped, and the caller can wait for it.
bool WorldView::Shown(std::string_view componentType, std::string_view name) const {
    for (GameObject* object : ObjectsWith(componentType)) {
        if (!name.empty() && object->name() != name) continue;
        const TouchArea* area = object->GetComponent<TouchArea>();
        if (area && area->isActiveAndEnabled()) return true;
    }
    return false;
}

// Finds the object by its path instead of by component, with the same test for being on top.
std::optional<Vec2> WorldView::ButtonAt(std::string_view path) const {
    const GameObject* object = engine_.Find(path);
    const TouchArea* area = object ? object->GetComponent<TouchArea>() : nullptr;
    if (area && Tappable(*area)) return area->center();
    return std::nullopt;
}

std::vector<WorldView::Circle> WorldView::TriggerCircles(const GameObject& object) {
    std::vector<Circle> circles;
    for (const auto& component : object.components()) {
        auto* volume = dynamic_cast<Collider*>(component.get());
        if (!volume || !volume->isTrigger || !volume->isActiveAndEnabled()) continue;
        // The circle inside the volume, whichever way it is turned.
        const float radius = volume->shape == "box"
                                 ? 0.5f * std::min(volume->size.x, volume->size.z)
                                 : volume->radius;
        circles.push_back({volume->bounds().Centre(), radius});
    }
    return circles;
}

bool WorldView::InsideTrigger(const GameObject& object, Vec3 point) {
    for (const Circle& circle : TriggerCircles(object)) {
        // Half the hero's girth is added because the hero's body reaches the trigger before its
        // centre does.
        if (FlatDistance(point, circle.centre) <= circle.radius + kHeroGirth * 0.5f) return true;
    }
    return false;
}

NavPath WorldView::PathBetween(Vec3 from, Vec3 to) const {
    NavMesh* mesh = engine_.system<NavigationSystem>().mesh();
    // Without a mesh the path is a straight line, not marked partial, so a follower walks directly
    // at the target and does not take it for blocked.
    if (!mesh) return NavPath{{from, to}, false};
    return mesh->FindPath(from, to);
}

}  // namespace wb
