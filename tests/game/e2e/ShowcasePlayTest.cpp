/*
 * Plays the showcase room on the shipped assets, with a new engine and an empty save folder for
 * each test. A test steers the hero by stick, action or tap, or places him directly to skip a
 * walk, then steps frames and reads counters, labels, animator states and positions back. Game
 * logic advances only inside Step, so input comes first, then frames, then checks. Stick and
 * action input stays held until the test changes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHealth.h"
#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/Stones.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"

namespace wb::test {
namespace {

// The shipped showcase room, played through the input layer as a player would.
class ShowcasePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        saves_ = std::filesystem::temp_directory_path() /
                 ("wakeblade-showcase-" + std::to_string(seed()));
        EngineConfig config;
        config.assetRoot = WAKEBLADE_ASSET_DIR;
        config.saveFolder = saves_;
        config.echoConsole = false;
        engine_ = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine_->scenes().OpenNow("Showcase"));
        // Tests start two frames into the scene rather than at its load.
        Step(2);
    }
    // The engine must go before the folder it saves into. This also runs when SetUp fails early,
    // and resetting an empty pointer is harmless.
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(saves_);
    }
    // A frame is a sixtieth of a second, so Step(90) plays 1.5 s.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Tick();
    }
    HeadlessInput& input() { return engine_->system<UiSystem>().headless(); }
    // Pushes the stick so the hero runs toward `target` (the camera looks turned 45 degrees).
    void StickToward(Vec3 target) {
        // The angle is measured from +z toward +x and ignores height. A target due north gives 0
        // degrees, plus 45 for the camera, so the stick goes to (0.71, 0.71). The push is full
        // whatever the distance.
        const Vec3 way = target - hero().transform().position();
        const float heading = std::atan2(way.x, way.z) + glm::radians(45.0f);
        input().Stick(std::sin(heading), std::cos(heading));
    }
    GameObject& hero() { return *engine_->FindWithTag("PlayerNinja"); }
    // A finger on the widget's middle, lifted a frame later.
    void Tap(const std::string& path) {
        GameObject* widget = engine_->Find(path);
        // A missing widget fails the test but returns only from this helper; the caller's next
        // lines still run.
        ASSERT_NE(widget, nullptr) << path;
        // The point is read once, so the finger lifts where it landed even if the widget moves or
        // hides on the press.
        const Vec2 at = widget->GetComponent<TouchArea>()->center();
        input().PointerDown(0, at.x, at.y);
        Step(1);
        input().PointerUp(0, at.x, at.y);
        Step(1);
    }
    // T must be the component that sits on the named object, as in Counter<BloodNum>("Blood").
    template <class T>
    T& Counter(const char* name) {
        return *engine_->Find(std::string("UI Root/Camera/Anchor-TopRight/Panel/") + name)
                    ->GetComponent<T>();
    }
    // Find passes over inactive objects, so a hidden panel and a removed object both read as not
    // shown. A misspelt path does too, which makes a false result weaker evidence than a true one.
    bool Shown(const std::string& path) { return engine_->Find(path) != nullptr; }

    std::filesystem::path saves_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(ShowcasePlay, TheStickRunsTheHeroAndTheWallsHoldHim) {
    const Vec3 start = hero().transform().position();
    input().Stick(0, 1);  // screen up: away from the camera
    Step(30);
    EXPECT_TRUE(hero().GetComponent<Animator>()->IsPlaying("Base Layer.Run"));
    EXPECT_GT(glm::distance(hero().transform().position(), start), 1.0f);
    Step(600);  // far longer than the room is wide
    // The stick is still up, which the camera's turn makes a run toward -x and +z, so both axes
    // are checked against the walls.
    const Vec3 p = hero().transform().position();
    EXPECT_LT(std::abs(p.x), 7.0f);
    EXPECT_LT(std::abs(p.z), 7.0f);
    input().Stick(0, 0);
    Step(10);
    EXPECT_TRUE(hero().GetComponent<Animator>()->IsPlaying("Base Layer.Idle"));
}

TEST_F(ShowcasePlay, HoldingAttackNextToTheGruntHurtsIt) {
    GameObject& grunt = *engine_->FindWithTag("Enemy");
    EnemyHealth& health = *grunt.GetComponent<EnemyHealth>();
    // Stand next to the grunt, facing it.
    const Vec3 target = grunt.transform().position();
    hero().transform().SetPosition(target + Vec3(0.0f, 0.0f, -1.2f));
    hero().transform().LookAt(target);
    input().ActionDown("Attack");
    Step(90);
    input().ActionUp("Attack");
    // Half a second more lets a swing already under way land after the release.
    Step(30);
    EXPECT_LT(health.realHealth, health.maxHealth);
}

TEST_F(ShowcasePlay, WalkingOverACoinAddsItToTheCounter) {
    CoinsNum& coins =
        *engine_->Find("UI Root/Camera/Anchor-TopRight/Panel/Coins")->GetComponent<CoinsNum>();
    // A copy, because `coins` refers to the live counter that the pick-up changes.
    const int32_t before = coins.coins;
    hero().transform().SetPosition(engine_->Find("Gold Coin 2")->transform().position());
    Step(30);
    EXPECT_EQ(coins.coins, before + 5);
    EXPECT_EQ(engine_->Find("Gold Coin 2"), nullptr);
}

TEST_F(ShowcasePlay, AtTheMerchantTheHeroBuysPotionsAndFireBlendThenOpensTheVaultWithTheKey) {
    const std::string center = "UI Root/Camera/Anchor-Center/";
    // The checks below compare with these starting amounts, so the test does not depend on what
    // the room hands out at the start.
    const int32_t coins = Counter<CoinsNum>("Coins").coins;
    const int32_t stones = Counter<Stones>("Stones").stones;
    const int32_t potions = Counter<BloodNum>("Blood").bloodNum;
    const float attack = hero().GetComponent<PlayerPower>()->playerPower;

    hero().transform().SetPosition(engine_->Find("Merchant")->transform().position() +
                                   Vec3(1.6f, 0.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(Shown(center + "SalesTalkPanel"));
    // Leaving the talk brings up the sales panel, whose buttons the next taps need.
    Tap(center + "SalesTalkPanel/BackSales");
    EXPECT_FALSE(Shown(center + "SalesTalkPanel"));
    Tap(center + "SalesPanel/BloodSaleButton");
    // The amount starts at zero, so two taps make it the "2" read below.
    Tap(center + "BloodSaleNumPanel/NumJiaButton");
    Tap(center + "BloodSaleNumPanel/NumJiaButton");
    EXPECT_EQ(
        engine_->Find(center + "BloodSaleNumPanel/NumSprite/Label")->GetComponent<Label>()->text,
        "2");
    Tap(center + "BloodSaleNumPanel/SureBuyButton");
    Tap(center + "SalesPanel/FireSaleButton");
    // Opening the fire sale has closed the potion sale; the two amount panels do not show
    // together.
    EXPECT_FALSE(Shown(center + "BloodSaleNumPanel"));
    Tap(center + "FireSaleNumPanel/FireSureButton");
    EXPECT_FALSE(Shown(center + "NotEnoughMessage"));
    // Together the two purchases cost 100 coins and 100 stones. The label is checked as well as
    // the counter, since the number could change without its text following.
    EXPECT_EQ(Counter<CoinsNum>("Coins").coins, coins - 100);
    EXPECT_EQ(Counter<BloodNum>("Blood").bloodNum, potions + 2);
    EXPECT_EQ(Counter<Stones>("Stones").stones, stones - 100);
    EXPECT_EQ(engine_->Find("UI Root/Camera/Anchor-TopRight/Panel/Coins/Count")
                  ->GetComponent<Label>()
                  ->text,
              "X" + std::to_string(coins - 100));

    Tap("UI Root/Camera/Anchor-TopLeft/AttributeButton");  // the attack figure, game paused
    Step(1);
    // Ticks still handle taps at time scale 0, which is how the close button can end the pause.
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    // `attack` was read before the purchase, which adds 150. The cast drops any fraction: 80.5
    // would show as "230".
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
    const Vec3 beforeGate =
        engine_->Find("Vault Gate")->transform().position() + Vec3(0.0f, 0.0f, -1.0f);
    // One unit short of the gate, and used again once he has the key.
    hero().transform().SetPosition(beforeGate);
    hero().transform().LookAt(beforeGate + Vec3(0.0f, 0.0f, 1.0f));
    input().Stick(0.7f, 0.7f);  // screen up-right: north, with the camera's turn
    Step(120);
    input().Stick(0, 0);
    Step(2);
    // This limit and the 4.6 at the end lie on either side of the gate. The same stick held for
    // the same 120 frames must stay below one without the key and pass the other with it.
    EXPECT_LT(hero().transform().position().z, 4.0f);
    EXPECT_TRUE(Shown(center + "NoKeyMessage"));
    hero().transform().SetPosition({0, 0, 0});
    Step(2);
    // Stepping away clears the refusal, while the hint stays up.
    EXPECT_FALSE(Shown(center + "NoKeyMessage"));
    EXPECT_TRUE(Shown(center + "GateHint"));

    hero().transform().SetPosition(engine_->Find("Gate Key")->transform().position());
    Step(2);
    EXPECT_EQ(Counter<KeyNum>("Key").keys, 1);
    hero().transform().SetPosition(beforeGate);
    // Standing at the gate is enough to spend the key; no button is pressed.
    Step(2);
    EXPECT_EQ(Counter<KeyNum>("Key").keys, 0);
    // Checked two frames after arrival, while the door is still moving; the next step gives the
    // clip two seconds to finish.
    EXPECT_TRUE(engine_->Find("Vault Gate/Door")->GetComponent<ClipAnimation>()->isPlaying());
    Step(120);
    EXPECT_FALSE(Shown("Vault Gate/Trigger"));  // an open gate takes no second key
    // The way into the vault is open: the stick runs the hero in and he takes its stones.
    const int32_t before = Counter<Stones>("Stones").stones;
    hero().transform().LookAt(hero().transform().position() + Vec3(0.0f, 0.0f, 1.0f));
    input().Stick(0.7f, 0.7f);
    Step(120);
    input().Stick(0, 0);
    EXPECT_GT(hero().transform().position().z, 4.6f);
    EXPECT_GT(Counter<Stones>("Stones").stones, before);
}

TEST_F(ShowcasePlay, TheGruntPatrolsThenChasesAndBeatsAHeroWhoStandsStill) {
    GameObject& grunt = *engine_->Find("EnemyGrunt");
    Animator& animator = *grunt.GetComponent<Animator>();
    PlayerHealth& health = *hero().GetComponent<PlayerHealth>();
    GameObject& club = *grunt.GetComponent<EnemyHealth>()->attackVolumeOne;
    // Seeded with the opening state, so the list is never empty and back() is valid below.
    std::vector<std::string> states{std::string(animator.currentState())};
    float grunted = 0.0f;  // what the hero lost while the club's window was open
    for (int frame = 0; frame < 1800; ++frame) {
        const float before = health.realHealth;
        // Sampled before the step, together with the health, so a loss counts only if the club was
        // active as the frame began. A drop from 100 to 85 then adds 15; damage in other frames is
        // left out.
        const bool swinging = club.activeSelf();
        Step(1);
        if (swinging) grunted += before - health.realHealth;
        // Only changes are recorded: Walk, Walk, Run becomes Walk, Run.
        if (states.back() != animator.currentState()) states.emplace_back(animator.currentState());
    }
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], "Walk");  // patrolling first
    // True if `state` occurs somewhere after the first `earlier`, with other states allowed
    // between. If `earlier` never occurred, the search starts at the end and gives false.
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

TEST_F(ShowcasePlay, AHeroInContactWithTheGruntHitsItWithEverySlashAndWalksAwayFreely) {
    GameObject& grunt = *engine_->Find("EnemyGrunt");
    EnemyHealth& health = *grunt.GetComponent<EnemyHealth>();
    health.realHealth = 10000.0f;                        // enough for every slash to show
    grunt.transform().SetPosition({2.0f, 0.0f, -3.0f});  // in the open, away from walls
    hero().transform().SetPosition({-1.0f, 0.0f, -1.5f});
    // Run at it until the two bodies touch.
    for (int i = 0; i < 90; ++i) {
        // Aimed anew each frame, because the grunt moves too.
        StickToward(grunt.transform().position());
        Step(1);
    }
    input().Stick(0, 0);
    Step(1);
    // Side by side, not one inside the other (radii 0.35 and 0.5 × 1.1).
    EXPECT_GT(glm::distance(hero().transform().position(), grunt.transform().position()), 0.89f);
    for (int slash = 0; slash < 3; ++slash) {
        SCOPED_TRACE(slash);
        // Read again for each slash, so every one must hurt by itself; one strong hit cannot cover
        // for a miss.
        const float before = health.realHealth;
        hero().transform().LookAt(grunt.transform().position());
        input().ActionDown("Attack");
        Step(2);
        input().ActionUp("Attack");
        // Leaves time for this slash to end before the next press.
        Step(40);
        EXPECT_LT(health.realHealth, before);
    }
    const Vec3 stand = hero().transform().position();
    // The grunt's position mirrored through the hero, so he runs straight away from it: hero at x
    // 1 and grunt at x 2 give a target at x 0.
    StickToward(stand + (stand - grunt.transform().position()));
    Step(30);
    input().Stick(0, 0);
    // Half a second of free running covers this; a hero caught on the grunt's body would fall
    // short.
    EXPECT_GT(glm::distance(hero().transform().position(), stand), 1.5f);
}

TEST_F(ShowcasePlay, ASlashReachesAGruntStandingAtTheEdgeOfItsOwnReach) {
    GameObject& grunt = *engine_->Find("EnemyGrunt");
    EnemyHealth& health = *grunt.GetComponent<EnemyHealth>();
    hero().transform().SetPosition({0.0f, 0.0f, -3.0f});
    hero().transform().LookAt({0.0f, 0.0f, 0.0f});
    // The gap comes from the AI's own constant, so the test follows if that reach is changed. The
    // hero faces +z, straight at the grunt.
    grunt.transform().SetPosition({0.0f, 0.0f, -3.0f + EnemyAI::kAttackDistance});
    input().ActionDown("Attack");
    Step(2);
    input().ActionUp("Attack");
    Step(30);
    EXPECT_LT(health.realHealth, health.maxHealth);
}

}  // namespace
}  // namespace wb::test
