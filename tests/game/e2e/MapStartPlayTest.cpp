#include <gtest/gtest.h>

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHealth.h"
#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/CoinsTrigger.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/Stones.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

// The first level as shipped, played through the input layer as a player would.
class MapStartPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Open("MapStart"));
        // The cover fades from the level's first moments and holds every touch meanwhile.
        Panel& cover = *engine_->Find("UI Root/CoverPanel")->GetComponent<Panel>();
        for (int frame = 0; frame < 600 && cover.alpha > 0.0f; ++frame) Step(1);
        ASSERT_EQ(cover.alpha, 0.0f);
    }
    void Step(int frames) { game_.Step(frames); }
    HeadlessInput& input() { return engine_->system<UiSystem>().headless(); }
    // Pushes the stick so the hero runs toward `target` (the camera looks turned 45 degrees).
    void StickToward(Vec3 target) {
        const Vec3 way = target - hero().transform().position();
        const float heading = std::atan2(way.x, way.z) + glm::radians(45.0f);
        input().Stick(std::sin(heading), std::cos(heading));
    }
    GameObject& hero() { return *engine_->FindWithTag("PlayerNinja"); }
    // A finger on the widget's middle, lifted a frame later.
    void Tap(const std::string& path) {
        GameObject* widget = engine_->Find(path);
        ASSERT_NE(widget, nullptr) << path;
        const Vec2 at = widget->GetComponent<TouchArea>()->center();
        input().PointerDown(0, at.x, at.y);
        Step(1);
        input().PointerUp(0, at.x, at.y);
        Step(1);
    }
    template <class T>
    T& Counter(const char* name) {
        return *engine_->Find(std::string("UI Root/Camera/Anchor-TopRight/Panel/") + name)
                    ->GetComponent<T>();
    }
    bool Shown(const std::string& path) { return engine_->Find(path) != nullptr; }
    Vec3 Spot(const char* marker) {
        return engine_->Find(std::string("Markers/") + marker)->transform().position();
    }
    // One grunt alone in the great hall, the others sent away, for a fight that shows one
    // grunt's doing.
    GameObject& LoneGrunt(bool walking = false) {
        GameObject* lone = nullptr;
        for (GameObject* grunt : engine_->FindAllWithTag("Enemy")) {
            if (!lone && (!walking || grunt->GetComponent<EnemyAI>()->waypoints.size() > 1)) {
                lone = grunt;
            } else {
                grunt->SetActive(false);
            }
        }
        return *lone;
    }

    ShippedGame game_;
    Engine* engine_ = &game_.engine();
};

TEST_F(MapStartPlay, TheStickRunsTheHeroAndTheWallsHoldHim) {
    const Vec3 start = hero().transform().position();
    input().Stick(0, 1);  // screen up: away from the camera
    Step(30);
    EXPECT_TRUE(hero().GetComponent<Animator>()->IsPlaying("Base Layer.Run"));
    EXPECT_GT(glm::distance(hero().transform().position(), start), 1.0f);
    Step(600);  // far longer than the shrine is wide
    const Vec3 p = hero().transform().position();
    EXPECT_GT(p.x, -9.5f);  // the shrine's floor runs from -8 to 10 east, -4 to 8 north
    EXPECT_LT(p.x, 11.0f);
    EXPECT_GT(p.z, -5.0f);
    EXPECT_LT(p.z, 9.5f);
    input().Stick(0, 0);
    Step(10);
    EXPECT_TRUE(hero().GetComponent<Animator>()->IsPlaying("Base Layer.Idle"));
}

TEST_F(MapStartPlay, HoldingAttackNextToTheGruntHurtsIt) {
    GameObject& grunt = *engine_->FindWithTag("Enemy");
    EnemyHealth& health = *grunt.GetComponent<EnemyHealth>();
    // Stand next to the grunt, facing it.
    const Vec3 target = grunt.transform().position();
    hero().transform().SetPosition(target + Vec3(0.0f, 0.0f, -1.2f));
    hero().transform().LookAt(target);
    input().ActionDown("Attack");
    Step(90);
    input().ActionUp("Attack");
    Step(30);
    EXPECT_LT(health.realHealth, health.maxHealth);
}

TEST_F(MapStartPlay, WalkingOverACoinAddsItToTheCounter) {
    CoinsNum& coins = Counter<CoinsNum>("Coins");
    const int32_t before = coins.coins;
    CoinsTrigger& coin = *engine_->FindComponentOfType<CoinsTrigger>();
    const int32_t amount = coin.amount;
    const Ref<GameObject> pickup(coin.gameObject());
    hero().transform().SetPosition(pickup->transform().position());
    Step(30);
    EXPECT_EQ(coins.coins, before + amount);
    EXPECT_FALSE(pickup);
}

TEST_F(MapStartPlay, AtTheMerchantTheHeroBuysPotionsAndFireBlendThenOpensTheGateWithTheKey) {
    const std::string center = "UI Root/Camera/Anchor-Center/";
    Counter<CoinsNum>("Coins").coins = 200;  // what the shrine and the hall hold, and more
    Counter<Stones>("Stones").stones = 150;
    const int32_t coins = Counter<CoinsNum>("Coins").coins;
    const int32_t stones = Counter<Stones>("Stones").stones;
    const int32_t potions = Counter<BloodNum>("Blood").bloodNum;
    const float attack = hero().GetComponent<PlayerPower>()->playerPower;

    hero().transform().SetPosition(engine_->Find("Merchant")->transform().position() +
                                   Vec3(1.6f, 0.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(Shown(center + "SalesTalkPanel"));
    Tap(center + "SalesTalkPanel/BackSales");
    EXPECT_FALSE(Shown(center + "SalesTalkPanel"));
    Tap(center + "SalesPanel/BloodSaleButton");
    Tap(center + "BloodSaleNumPanel/NumJiaButton");
    Tap(center + "BloodSaleNumPanel/NumJiaButton");
    EXPECT_EQ(
        engine_->Find(center + "BloodSaleNumPanel/NumSprite/Label")->GetComponent<Label>()->text,
        "2");
    Tap(center + "BloodSaleNumPanel/SureBuyButton");
    Tap(center + "SalesPanel/FireSaleButton");
    EXPECT_FALSE(Shown(center + "BloodSaleNumPanel"));
    Tap(center + "FireSaleNumPanel/FireSureButton");
    EXPECT_FALSE(Shown(center + "NotEnoughMessage"));
    EXPECT_EQ(Counter<CoinsNum>("Coins").coins, coins - 100);
    EXPECT_EQ(Counter<BloodNum>("Blood").bloodNum, potions + 2);
    EXPECT_EQ(Counter<Stones>("Stones").stones, stones - 100);
    EXPECT_EQ(engine_->Find("UI Root/Camera/Anchor-TopRight/Panel/Coins/Count")
                  ->GetComponent<Label>()
                  ->text,
              "X" + std::to_string(coins - 100));

    Tap("UI Root/Camera/Anchor-TopLeft/AttributeButton");  // the attack figure, game paused
    Step(1);
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    EXPECT_EQ(engine_->Find(center + "AttributePanel/AttackValue")->GetComponent<Label>()->text,
              std::to_string(static_cast<int>(attack) + 150));
    EXPECT_FALSE(Shown("UI Root/Camera/Anchor-BottomRight"));  // no fighting while it shows
    Tap(center + "AttributePanel/CloseButton");
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    EXPECT_FALSE(Shown(center + "AttributePanel"));
    EXPECT_FALSE(Shown(center + "Backdrop"));
    EXPECT_TRUE(Shown("UI Root/Camera/Anchor-BottomRight"));

    hero().transform().SetPosition({0, 0, 0});  // out of the merchant's area: all closed
    Step(2);
    EXPECT_FALSE(Shown(center + "SalesPanel"));
    EXPECT_FALSE(Shown(center + "FireSaleNumPanel"));

    // Without a key the gate holds: the hero runs against it and is told why.
    // The gate stands in the east wall of the great hall, the merchant's room beyond it.
    const Vec3 gate = engine_->Find("Gate 1")->transform().position();
    const Vec3 beforeGate = gate + Vec3(-1.0f, 0.0f, 0.0f);
    hero().transform().SetPosition(beforeGate);
    hero().transform().LookAt(gate);
    for (int i = 0; i < 120; ++i) {
        StickToward(gate + Vec3(6.0f, 0.0f, 0.0f));
        Step(1);
    }
    input().Stick(0, 0);
    Step(2);
    EXPECT_LT(hero().transform().position().x, gate.x);
    EXPECT_TRUE(Shown(center + "NoKeyMessage"));
    hero().transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_FALSE(Shown(center + "NoKeyMessage"));
    EXPECT_TRUE(Shown(center + "GateHint"));

    hero().transform().SetPosition(Spot("Key 1"));
    Step(2);
    EXPECT_EQ(Counter<KeyNum>("Key").keys, 1);
    hero().transform().SetPosition(beforeGate);
    Step(2);
    EXPECT_EQ(Counter<KeyNum>("Key").keys, 0);
    EXPECT_TRUE(engine_->Find("Gate 1/Door")->GetComponent<ClipAnimation>()->isPlaying());
    Step(120);
    EXPECT_FALSE(Shown("Gate 1/Trigger"));  // an open gate takes no second key
    // The way into the merchant's room is open: the stick runs the hero through.
    for (int i = 0; i < 120; ++i) {
        StickToward(gate + Vec3(6.0f, 0.0f, 0.0f));
        Step(1);
    }
    input().Stick(0, 0);
    EXPECT_GT(hero().transform().position().x, gate.x + 1.5f);
}

TEST_F(MapStartPlay, TheGruntPatrolsThenChasesAndBeatsAHeroWhoStandsStill) {
    // The grunt walking the hall's west beat; the hero waits beyond the end of it.
    GameObject& grunt = LoneGrunt(true);
    ASSERT_GT(grunt.GetComponent<EnemyAI>()->waypoints.size(), 1u);
    hero().transform().SetPosition(
        grunt.GetComponent<EnemyAI>()->waypoints[1]->transform().position() +
        Vec3(-4.0f, 0.0f, 0.0f));
    Animator& animator = *grunt.GetComponent<Animator>();
    PlayerHealth& health = *hero().GetComponent<PlayerHealth>();
    GameObject& club = *grunt.GetComponent<EnemyHealth>()->attackVolumeOne;
    std::vector<std::string> states{std::string(animator.currentState())};
    float grunted = 0.0f;  // what the hero lost while the club's window was open
    for (int frame = 0; frame < 1800; ++frame) {
        const float before = health.realHealth;
        const bool swinging = club.activeSelf();
        Step(1);
        if (swinging) grunted += before - health.realHealth;
        if (states.back() != animator.currentState()) states.emplace_back(animator.currentState());
    }
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], "Walk");  // patrolling first
    auto after = [&](const char* state, const char* earlier) {
        auto first = std::find(states.begin(), states.end(), earlier);
        return std::find(first, states.end(), state) != states.end();
    };
    EXPECT_TRUE(after("Run", "Walk"));
    EXPECT_TRUE(after("Attack", "Run"));
    EXPECT_TRUE(after("Victory", "Attack"));
    EXPECT_GT(grunted, 30.0f);
    EXPECT_LE(health.realHealth, 0.0f);
}

TEST_F(MapStartPlay, AHeroInContactWithTheGruntHitsItWithEverySlashAndWalksAwayFreely) {
    GameObject& grunt = LoneGrunt();
    EnemyHealth& health = *grunt.GetComponent<EnemyHealth>();
    health.realHealth = 10000.0f;                         // enough for every slash to show
    grunt.transform().SetPosition({30.0f, 0.0f, 22.0f});  // in the hall, away from walls
    hero().transform().SetPosition({27.0f, 0.0f, 23.5f});
    // Run at it until the two bodies touch.
    for (int i = 0; i < 90; ++i) {
        StickToward(grunt.transform().position());
        Step(1);
    }
    input().Stick(0, 0);
    Step(1);
    // Side by side, not one inside the other (radii 0.35 and 0.5 × 1.1).
    EXPECT_GT(glm::distance(hero().transform().position(), grunt.transform().position()), 0.89f);
    for (int slash = 0; slash < 3; ++slash) {
        SCOPED_TRACE(slash);
        const float before = health.realHealth;
        hero().transform().LookAt(grunt.transform().position());
        input().ActionDown("Attack");
        Step(2);
        input().ActionUp("Attack");
        Step(40);
        EXPECT_LT(health.realHealth, before);
    }
    const Vec3 stand = hero().transform().position();
    StickToward(stand + (stand - grunt.transform().position()));
    Step(30);
    input().Stick(0, 0);
    EXPECT_GT(glm::distance(hero().transform().position(), stand), 1.5f);
}

TEST_F(MapStartPlay, ASlashReachesAGruntStandingAtTheEdgeOfItsOwnReach) {
    GameObject& grunt = LoneGrunt();
    EnemyHealth& health = *grunt.GetComponent<EnemyHealth>();
    hero().transform().SetPosition({2.0f, 0.0f, 0.0f});  // in the shrine
    hero().transform().LookAt({2.0f, 0.0f, 3.0f});
    grunt.transform().SetPosition({2.0f, 0.0f, EnemyAI::kAttackDistance});
    input().ActionDown("Attack");
    Step(2);
    input().ActionUp("Attack");
    Step(30);
    EXPECT_LT(health.realHealth, health.maxHealth);
}

TEST_F(MapStartPlay, TheLanguageButtonTurnsTheHudTurkishAndBack) {
    auto text = [&](const char* path) {
        return engine_->Find(std::string("UI Root/") + path)->GetComponent<Label>()->text;
    };
    EXPECT_EQ(text("Camera/Anchor-TopLeft/PowerBar/Caption"), "Power");
    // The language choice is among the pause menu's settings; the HUD shows again once
    // the game goes on.
    auto choose = [&] {
        Tap("UI Root/PauseMenu/Anchor-TopRight/PauseButton");
        Tap("UI Root/PauseMenu/PausePanel/InstallButton");
        Tap("UI Root/PauseMenu/InstallPanel/LanguageButton");
        const std::string name = text("PauseMenu/InstallPanel/LanguageButton/Name");
        Tap("UI Root/PauseMenu/InstallPanel/BackButton");
        Tap("UI Root/PauseMenu/PausePanel/ContinueButton");
        return name;
    };
    EXPECT_EQ(choose(), "Türkçe");
    EXPECT_EQ(text("Camera/Anchor-TopLeft/HealthBar/Caption"), "Can");
    EXPECT_EQ(text("Camera/Anchor-TopLeft/PowerBar/Caption"), "Güç");
    EXPECT_EQ(choose(), "English");
    EXPECT_EQ(text("Camera/Anchor-TopLeft/HealthBar/Caption"), "Health");
}

TEST_F(MapStartPlay, TheAttributesKeyOpensThePanelAndClosesItAgain) {
    const std::string panel = "UI Root/Camera/Anchor-Center/AttributePanel";
    auto press = [&] {
        input().ActionDown("Attributes");
        Step(1);
        input().ActionUp("Attributes");
        Step(1);
    };
    press();
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    press();  // the same key reaches the panel's close button, now on top
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace wb::test
