/*
 * Runs the hero into one shipped pickup template at a time and checks the payment, the popup and
 * the sound. Each case builds a small scene around the template, measures the pickup's visible
 * model, then steers through the headless stick and steps frame by frame until the counter
 * changes. The measuring has to come before the run, because a pickup may be gone once taken. A
 * last idle stretch shows that it paid the exact amount once and that the popup went away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/inventory/CoinsNum.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/PickupPopup.h"
#include "game/inventory/Stones.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Mesh.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Collider.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

constexpr float kHeroRadius = 0.35f;
// About 0.092 a frame; it serves as the tolerance for a pickup taken one frame after contact.
constexpr float kRunStride = 5.5f / 60.0f;  // how far the hero runs in a frame

struct Pickup {
    const char* templateName;
    const char* counter;  // under UI Root/Camera/Anchor-TopRight/Panel
    // Exact change expected in the counter, compared after the hero has stood still for 120 steps.
    int gives;
    const char* shows;  // the popup's text
    bool heroRings;     // the hero carries the sound (the pickup is gone at once)
};

class PickupFeedback : public ::testing::TestWithParam<Pickup> {
  protected:
    // The pickup lies at the origin and the hero starts 3 units before it on z, so the size of his
    // z is his distance from it. Naming the object "Pickup" lets the test find it whatever its
    // template.
    void Start(const Pickup& pickup) {
        game_.UseShippedTemplates();
        game_.WriteScene("Yard", std::string(R"({"objects": [
            {"name": "Floor", "components": {"WalkableArea": {"size": [16, 0, 16]}}},
            {"template": "Hero", "position": [0, 0, -3], "components": {"PlayerSkill": {
                "skillOneButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
                "skillTwoButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
                "skillThreeButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill3"}}},
            {"template": "GameHud"},
            {"template": ")") + pickup.templateName +
                                     R"(", "name": "Pickup", "position": [0, 0, 0]}]})");
        game_.Start("Yard");
        game_.Step();
    }
    // A name other than "Coins" or "Stones" is read as a KeyNum, so a new kind of counter needs
    // its own branch.
    int Count(const std::string& counter) {
        const std::string path = "UI Root/Camera/Anchor-TopRight/Panel/" + counter;
        if (counter == "Coins") return game_.Get<CoinsNum>(path).coins;
        if (counter == "Stones") return game_.Get<Stones>(path).stones;
        return game_.Get<KeyNum>(path).keys;
    }
    // How far out from its centre the pickup's solid parts show over the ground.
    static float ModelReach(GameObject& pickup) {
        const Vec3 centre = pickup.transform().position();
        float reach = 0.0f;
        for (Mesh* mesh : pickup.GetComponentsInChildren<Mesh>()) {
            if (mesh->color.w < 0.5f) continue;  // a faint glow is no body to touch
            const Transform& part = mesh->transform();
            const Vec3 scale = part.lossyScale();
            // Half the longest scaled side, height included: a part 0.4 long and 0.3 off centre
            // reaches 0.3 + 0.2 = 0.5.
            const float half = 0.5f * std::max({mesh->size.x * scale.x, mesh->size.y * scale.y,
                                                mesh->size.z * scale.z});
            const Vec3 at = part.position() - centre;
            reach = std::max(reach, std::hypot(at.x, at.z) + half);
        }
        return reach;
    }
    TestGame game_;
};

// The hero runs at a pickup through the stick: it pays the moment his body reaches its
// visible model (the trigger reaching at least as far), shows what it gave over his head,
// rings, and pays once however long he stands on it.
TEST_P(PickupFeedback, PaysOnTouchShowsWhatItGaveAndRings) {
    const Pickup& pickup = GetParam();
    Start(pickup);
    GameObject& item = game_.Object("Pickup");
    const float touch = kHeroRadius + ModelReach(item);
    const Collider& trigger = *item.GetComponent<Collider>();
    EXPECT_GE(trigger.radius * item.transform().lossyScale().x, ModelReach(item));

    GameObject& hero = *game_.engine().FindWithTag("PlayerNinja");
    const int before = Count(pickup.counter);
    HeadlessInput& input = game_.engine().system<UiSystem>().headless();
    const float heading = glm::radians(45.0f);  // straight at it, along +z
    input.Stick(std::sin(heading), std::cos(heading));
    // Negative means not taken yet; a real distance is never below zero.
    float takenAt = -1.0f;
    // The 3 units take about 33 frames at full run, so 120 leaves ample room before giving up.
    for (int frame = 0; frame < 120 && takenAt < 0.0f; ++frame) {
        // Read before the step, since the step that pays also moves the hero.
        const float distance = std::abs(hero.transform().position().z);
        game_.Step();
        if (Count(pickup.counter) != before) takenAt = distance;
    }
    ASSERT_GE(takenAt, 0.0f) << "never taken";
    // With a touch distance of 0.85, the hero may be no nearer than about 0.76 when the paying
    // step begins.
    EXPECT_GE(takenAt + kRunStride, touch) << "taken only once the hero stood inside it";

    auto* popup = game_.engine().FindComponentOfType<PickupPopup>();
    ASSERT_NE(popup, nullptr);
    const Vec3 over = popup->transform().position() - hero.transform().position();
    EXPECT_LT(std::hypot(over.x, over.z), 0.5f);
    EXPECT_GT(over.y, 1.8f);
    game_.Step();
    std::string shown;
    // The texts of all labels are joined, so an additional label with text would break the match.
    for (Label* label : popup->gameObject().GetComponentsInChildren<Label>()) shown += label->text;
    EXPECT_EQ(shown, pickup.shows);
    if (pickup.heroRings) {
        EXPECT_TRUE(hero.GetComponent<AudioSource>()->isPlaying());
    }

    // Letting go of the stick keeps him where he took it. A coin paying twice would show here as
    // 10 instead of 5.
    input.Stick(0.0f, 0.0f);
    game_.Step(120);
    EXPECT_EQ(Count(pickup.counter), before + pickup.gives);
    EXPECT_EQ(game_.engine().FindComponentOfType<PickupPopup>(), nullptr) << "the sign stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupFeedback,
                         ::testing::Values(Pickup{"ShowcaseCoin", "Coins", 5, "+5", false},
                                           Pickup{"ShowcaseStone", "Stones", 1, "+1", true},
                                           Pickup{"StoneCache", "Stones", 50, "+50", true},
                                           Pickup{"ShowcaseKey", "Key", 1, "Key", true}),
                         [](const ::testing::TestParamInfo<Pickup>& kind) {
                             // The template name becomes part of the test's name, so it must be
                             // unique in the list and hold only letters, digits or underscores.
                             return std::string(kind.param.templateName);
                         });

}  // namespace
}  // namespace wb::test
