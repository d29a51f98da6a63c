#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>

#include "game/bosses/BossHealth.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyInstance.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/CoinsTrigger.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/KeyTrigger.h"
#include "game/inventory/Stones.h"
#include "game/inventory/StonesTrigger.h"
#include "platform/Engine.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

// What a level holds for the purse: pickups lying about, what its enemies and opponents
// leave when they fall (the spawners' enemies included) and the gates it closes.
struct Haul {
    int32_t coins = 0;
    int32_t stones = 0;
    int32_t keys = 0;
    int gates = 0;
};

class Purse {
  public:
    Haul Count(const char* level) {
        Haul haul;
        if (!game_.Open(level)) {
            ADD_FAILURE() << level << " does not open";
            return haul;
        }
        std::vector<GameObject*> objects;
        engine().scene().Visit([&](GameObject& object) {
            objects.push_back(&object);
            return true;
        });
        for (GameObject* object : objects) {
            Add(haul, *object);
            if (auto* enemy = object->GetComponent<EnemyHealth>()) Drop(haul, enemy->coinsDrop);
            if (auto* spawner = object->GetComponent<EnemyInstance>()) {
                Spawned(spawner->enemyTemplate, [&](GameObject& spawned) {
                    if (auto* enemy = spawned.GetComponent<EnemyHealth>())
                        Drop(haul, enemy->coinsDrop);
                });
            }
            if (auto* opponent = object->GetComponent<BossHealth>()) {
                Drop(haul, opponent->defeatDrop);
                if (object->name() == "MiniBossDemon") Drop(haul, opponent->demonDrop);
            }
        }
        if (GameObject* markers = engine().Find("Markers")) {
            for (Transform* marker : markers->transform().children())
                if (marker->gameObject().name().rfind("Gate ", 0) == 0) ++haul.gates;
        }
        return haul;
    }

    // What a new game starts with, from the head-up display the first level places.
    Haul Start() {
        Haul start;
        EXPECT_TRUE(game_.Open("MapStart"));
        const std::string panel = "UI Root/Camera/Anchor-TopRight/Panel/";
        start.coins = engine().Find(panel + "Coins")->GetComponent<CoinsNum>()->coins;
        start.stones = engine().Find(panel + "Stones")->GetComponent<Stones>()->stones;
        start.keys = engine().Find(panel + "Key")->GetComponent<KeyNum>()->keys;
        return start;
    }

  private:
    static void Add(Haul& haul, GameObject& object) {
        if (auto* coin = object.GetComponent<CoinsTrigger>()) haul.coins += coin->amount;
        if (auto* stone = object.GetComponent<StonesTrigger>()) haul.stones += stone->amount;
        if (object.GetComponent<KeyTrigger>()) haul.keys += 1;
    }
    void Drop(Haul& haul, const TemplateRef& drop) {
        Spawned(drop, [&](GameObject& dropped) { Add(haul, dropped); });
    }
    template <class Look>
    void Spawned(const TemplateRef& what, Look look) {
        GameObject* copy = engine().Instantiate(what, Vec3(0.0f, -500.0f, 0.0f), Quat(1, 0, 0, 0));
        if (!copy) return;
        look(*copy);
        engine().Destroy(*copy);
    }

    Engine& engine() { return game_.engine(); }

    ShippedGame game_;
};

// The shop's prices are the game's: 100 stones for the first upgrade, 250 for the second,
// 500 for the first skill, 50 coins a potion.
constexpr int32_t kFirstUpgrade = 100;
constexpr int32_t kSecondUpgrade = 250;
constexpr int32_t kFirstSkill = 500;
constexpr int32_t kPotion = 50;
// A player who collects most things, not every last one.
constexpr float kMostOf = 0.8f;

struct Milestone {
    const char* level;
    int32_t stonesSpentBy;  // what the shopping plan has bought by this level's merchant
};

TEST(Economy, APlayerWhoCollectsMostThingsAffordsEachPurchaseWhereThePlanPutsIt) {
    const Milestone chain[] = {
        {"MapStart", 0},
        {"Cave", 0},
        {"CaveDepths", kFirstUpgrade},
        {"DungeonEast", kFirstUpgrade},
        {"Corridor", kFirstUpgrade + kFirstSkill},
        {"CreatureLair", kFirstUpgrade + kFirstSkill},
        {"Maze", kFirstUpgrade + kFirstSkill + kSecondUpgrade},
        {"BossGate", kFirstUpgrade + kFirstSkill + kSecondUpgrade},
    };
    Purse purse;
    const Haul start = purse.Start();
    int32_t stones = start.stones;
    int32_t coins = start.coins;
    std::cout << std::left << std::setw(14) << "level" << std::right << std::setw(8) << "stones"
              << std::setw(8) << "coins" << std::setw(6) << "keys" << std::setw(7) << "gates"
              << std::setw(14) << "80% stones" << std::setw(8) << "spent"
              << "\n";
    for (const Milestone& step : chain) {
        SCOPED_TRACE(step.level);
        const Haul haul = purse.Count(step.level);
        stones += haul.stones;
        coins += haul.coins;
        const auto collected = static_cast<int32_t>(kMostOf * static_cast<float>(stones));
        std::cout << std::left << std::setw(14) << step.level << std::right << std::setw(8)
                  << haul.stones << std::setw(8) << haul.coins << std::setw(6) << haul.keys
                  << std::setw(7) << haul.gates << std::setw(14) << collected << std::setw(8)
                  << step.stonesSpentBy << "\n";
        EXPECT_GE(collected, step.stonesSpentBy) << "stones by this merchant";
        // Every gate's key lies in its own level: buying one only saves a detour.
        EXPECT_GE(haul.keys, haul.gates) << "keys for the gates";
        // Each level pays for at least one potion on its own.
        EXPECT_GE(static_cast<int32_t>(kMostOf * static_cast<float>(haul.coins)), kPotion);
    }
    EXPECT_GT(coins, 0);
}

}  // namespace
}  // namespace wb::test
