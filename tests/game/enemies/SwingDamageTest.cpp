#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "platform/JsonFile.h"
#include "platform/animation/Animator.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// The most one blow may cost a hero at full health, in percent, in each level of the chain
// (the README's table).
const std::map<std::string, float> kBoundPercent = {
    {"MapStart", 12},     {"Cave", 14}, {"CaveDepths", 16}, {"DungeonEast", 18}, {"Corridor", 20},
    {"CreatureLair", 22}, {"Maze", 24}, {"BossGate", 26},   {"Scene2", 30},
};

// The boss stands in BossGate and is carried into Scene2, where it fights.
std::string WhereItFights(const std::string& level, const std::string& kind) {
    return kind == "Boss" && level == "BossGate" ? "Scene2" : level;
}

constexpr float kWindUpSeconds = 0.35f;
constexpr float kSwingIntervalSeconds = 1.0f;

// Where a kind attacks from and what it plays while it does.
struct Reach {
    const char* band;
    float distance;
    std::vector<std::string> states;
};

std::vector<Reach> ReachesOf(const std::string& kind) {
    if (kind == "Boss") {
        return {{"ring", 3.6f, {"Base Layer.Skill1"}},
                {"swing", 1.6f, {"Base Layer.Skill2"}},
                {"close", 0.3f, {"Base Layer.Skill3"}}};
    }
    if (kind == "MiniBoss") {
        return {{"ring", 2.6f, {"Base Layer.Skill1"}},
                {"swing", 1.6f, {"Base Layer.Skill2"}},
                {"close", 0.3f, {"Base Layer.Skill3"}}};
    }
    return {{"reach", 1.6f, {"Base Layer.Attack"}}};
}

Json Read(const std::string& relativePath) {
    std::string error;
    std::optional<Json> json =
        ReadJsonFile(std::filesystem::path(WAKEBLADE_ASSET_DIR) / relativePath, error);
    EXPECT_TRUE(json) << relativePath << ": " << error;
    return json.value_or(Json::object());
}

// A text member, or "" (nlohmann's lookups, kept to find() for GCC's null-pointer check).
std::string TextAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

const Json* MemberAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

bool IsEnemyKind(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(WAKEBLADE_ASSET_DIR) / "templates" / (name + ".json");
    if (!std::filesystem::exists(file)) return false;
    const Json json = Read("templates/" + name + ".json");
    if (const std::string base = TextAt(json, "template"); !base.empty()) return IsEnemyKind(base);
    const Json* components = MemberAt(json, "components");
    return components && (components->contains("EnemyAI") || components->contains("BossAI") ||
                          components->contains("MiniBossAI"));
}

// A kind as placed in a level: the placement's template, size and per-level values, in
// the field at the origin under the name "Foe", made to fight the hero (a boss's links to
// its level's panels left out).
struct Placed {
    std::string level;
    std::string kind;
    std::string placement;  // the Foe object, as scene JSON
    bool operator<(const Placed& other) const {
        return std::tie(level, kind, placement) <
               std::tie(other.level, other.kind, other.placement);
    }
};

bool IsBoss(const std::string& kind) {
    return kind == "Boss" || kind == "MiniBoss";
}

Json FoeFrom(const std::string& kind, const Json& placement) {
    Json foe = Json::object();
    foe["name"] = "Foe";
    foe["template"] = kind;
    for (const char* key : {"scale", "components", "children"}) {
        if (const Json* value = MemberAt(placement, key); value && !IsBoss(kind)) foe[key] = *value;
    }
    if (!foe.contains("components")) foe["components"] = Json::object();
    Json& components = foe["components"];
    if (kind == "Boss") components["BossAI"] = Json::object({{"enabled", true}});
    if (kind == "MiniBoss") components["MiniBossAI"] = Json::object({{"enabled", true}});
    if (!IsBoss(kind)) {
        if (!components.contains("EnemyAI")) components["EnemyAI"] = Json::object();
        components["EnemyAI"]["waypoints"] = Json::array({"Hero"});
    }
    return foe;
}

void Collect(const std::string& level, const Json& json, std::set<Placed>& placed) {
    if (json.is_array()) {
        for (const Json& item : json) Collect(level, item, placed);
        return;
    }
    if (!json.is_object()) return;
    if (const std::string kind = TextAt(json, "template"); IsEnemyKind(kind)) {
        placed.insert({WhereItFights(level, kind), kind, FoeFrom(kind, json).dump()});
    }
    if (const Json* components = MemberAt(json, "components")) {
        if (const Json* spawner = MemberAt(*components, "EnemyInstance")) {
            const std::string spawned = TextAt(*spawner, "enemyTemplate");
            const std::string prefix = "template:";
            if (spawned.rfind(prefix, 0) == 0) {
                const std::string kind = spawned.substr(prefix.size());
                placed.insert({level, kind, FoeFrom(kind, Json::object()).dump()});
            }
        }
    }
    for (const auto& member : json) Collect(level, member, placed);
}

// Every enemy kind in every level it appears in, as the level places it.
std::set<Placed> EveryPlacedKind() {
    std::set<Placed> placed;
    for (const auto& [level, bound] : kBoundPercent) {
        Collect(level, Read("scenes/" + level + ".json"), placed);
    }
    return placed;
}

// The shipped hero stands in the kind's reach, held there, while the kind fights him
// with its shipped controller; `hitBack` makes the hero strike it after each blow, which
// cuts its swing short into a hit reaction.
struct Blows {
    std::vector<float> totals;  // health lost in each visit of an attack state
    // From the frame before a visit to its first hurt. A ring's flames outlive the boss's
    // cast and may burn into the next one, so for an opponent's rings only the first
    // counts.
    std::vector<double> windUps;
    std::vector<double> onsets;  // game time of each visit's first hurt
    float fullHealth = 0.0f;
};

Blows Fight(const Placed& placed, const Reach& reach, bool hitBack) {
    TestGame game;
    game.UseShippedTemplates();
    const bool boss = IsBoss(placed.kind);
    game.WriteScene("Field", R"({"objects": [
        {"name": "Floor", "components": {"WalkableArea": {"size": [30, 0, 30]}}},
        {"name": "Hero", "template": "Hero", "position": [0, 0, 9]},
        )" + placed.placement + "]}");
    game.Start("Field");
    Blows blows;
    const Vec3 heroAt{0, 0, reach.distance};
    PlayerHealth& hero = game.Get<PlayerHealth>("Hero");
    blows.fullHealth = hero.playerHealth;
    Animator& animator = *game.Object("Foe").GetComponent<Animator>();
    const auto attacking = [&] {
        for (const std::string& state : reach.states) {
            if (animator.IsPlaying(state)) return true;
        }
        return false;
    };
    double quietSince = 0.0;
    bool inVisit = false;
    float lastNormalized = 0.0f;
    bool hurtThisVisit = false;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        game.Object("Hero").transform().SetPosition(heroAt);
        game.Object("Foe").transform().SetPosition({0, 0, 0});
        hero.realHealth = blows.fullHealth;  // never falls, so every blow is seen whole
        const float before = hero.realHealth;
        game.Step();
        const double now = game.engine().time().time();
        const float lost = before - hero.realHealth;
        const bool visiting = attacking();
        // A state played again straight after itself starts over without a frame between.
        const bool again = visiting && inVisit && animator.normalizedTime() < lastNormalized;
        lastNormalized = animator.normalizedTime();
        if (again) quietSince = now - game.engine().time().step();
        if (visiting && (!inVisit || again)) {
            blows.totals.push_back(0.0f);
            hurtThisVisit = false;
        }
        inVisit = visiting;
        if (!visiting) quietSince = now;
        if (lost > 0.0f && !blows.totals.empty()) {
            if (!hurtThisVisit) {
                if (!(boss && std::string(reach.band) == "ring" && !blows.windUps.empty())) {
                    blows.windUps.push_back(now - quietSince);
                }
                blows.onsets.push_back(now);
                hurtThisVisit = true;
            }
            blows.totals.back() += lost;
            if (hitBack) {
                game.Get<EnemyHealth>("Foe").EnemyTakeBlood(0.001f);
            }
        }
    }
    return blows;
}

TEST(SwingDamage, EveryLevelPlacesOnlyKindsItBounds) {
    const std::set<Placed> placed = EveryPlacedKind();
    std::set<std::string> kinds;
    for (const Placed& p : placed) kinds.insert(p.kind);
    // Every kind of the game is fought somewhere in the chain.
    for (const char* kind : {"Grunt", "Soul", "Henchman", "Creature", "MiniBoss", "Boss"}) {
        EXPECT_TRUE(kinds.count(kind)) << kind;
    }
}

// One blow's whole cost, through the engine and the shipped hero and controllers, for
// every kind in every level it appears in; each blow announced by its wind-up, and a
// swing at most once a second, also when the hero cuts swings short.
TEST(SwingDamage, EveryBlowIsAnnouncedAndStaysWithinItsLevelsBound) {
    for (const Placed& placed : EveryPlacedKind()) {
        for (const Reach& reach : ReachesOf(placed.kind)) {
            // Only the common kinds have a hit reaction that cuts a swing short.
            const bool boss = IsBoss(placed.kind);
            for (const bool hitBack :
                 boss ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
                SCOPED_TRACE(placed.level + " " + placed.placement + ", " + reach.band +
                             (hitBack ? ", hit back" : ""));
                const Blows blows = Fight(placed, reach, hitBack);
                ASSERT_FALSE(blows.onsets.empty()) << "never hurt the hero";
                const float bound = kBoundPercent.at(placed.level) / 100.0f * blows.fullHealth;
                for (const float total : blows.totals) EXPECT_LE(total, bound + 1e-3f);
                for (const double windUp : blows.windUps) EXPECT_GE(windUp, kWindUpSeconds);
                for (std::size_t i = 1; i < blows.onsets.size(); ++i) {
                    EXPECT_GE(blows.onsets[i] - blows.onsets[i - 1], kSwingIntervalSeconds - 1e-6);
                }
            }
        }
    }
}

}  // namespace
}  // namespace wb::test
