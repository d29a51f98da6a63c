/*
 * Follows a fight by comparing each tick's state with what was seen the tick before, then puts the
 * totals into words. The constructor notes the hero and the opponents present at that moment with
 * their starting health, so it must run after the scene is open. Observe then updates health,
 * skill counts, casts and landed effects, and Lines reads those stored figures. Events are counted
 * where a state begins, so Observe has to run after every tick or short ones are missed.
 */
#include "app/FightReport.h"

#include <cstdio>

#include "game/bosses/BossHealth.h"
#include "game/core/Tags.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/player/SkillCD.h"
#include "game/player/SkillDamageBoss.h"
#include "platform/animation/Animator.h"

namespace wb {

namespace {
// The first name is the key in casts_ and cooling_ and the label in the report; the second finds
// the button in the scene. The order here is the order of the casts in the hero's line.
const std::pair<const char*, const char*> kHeroSkills[] = {
    {"SkillOne", PlayerControl::kSkillOneButton},
    {"SkillTwo", PlayerControl::kSkillTwoButton},
    {"SkillThree", PlayerControl::kSkillThreeButton}};

// The map keeps its names sorted, so the text comes out in the same order from run to run: two of
// Skill1 and one of Skill2 give "Skill1 x2, Skill2 x1".
std::string Counts(const std::map<std::string, int>& counts) {
    if (counts.empty()) return "nothing";
    std::string text;
    for (const auto& [name, count] : counts) {
        text += (text.empty() ? "" : ", ") + name + " x" + std::to_string(count);
    }
    return text;
}

// A negative `fellAt` means never defeated. Health is rounded to whole numbers, so 0.4 left prints
// as "0" without the "defeated" part; with 100 at the start and a fall at 12.34 the text is "100
// -> 0, defeated at 12.3 s".
std::string Health(float from, float to, double fellAt) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f -> %.0f", from, to);
    std::string result = text;
    if (fellAt >= 0.0) {
        std::snprintf(text, sizeof text, ", defeated at %.1f s", fellAt);
        result += text;
    }
    return result;
}
}  // namespace

// The list of opponents is filled only here, mini-bosses before bosses, and tagged objects without
// a BossHealth are passed over. Name and kind are copied so that Lines doesn't need the object
// itself.
FightReport::FightReport(Engine& engine) : engine_(engine) {
    for (const auto& [tag, kind] : {std::pair{Tags::miniBoss, "mini-boss"}, {Tags::boss, "boss"}}) {
        for (GameObject* found : engine.FindAllWithTag(tag)) {
            const BossHealth* health = found->GetComponent<BossHealth>();
            if (!health) continue;
            Opponent opponent;
            opponent.object = Ref<GameObject>(found);
            opponent.name = found->name();
            opponent.kind = kind;
            opponent.startHealth = opponent.health = health->bossHealth;
            opponents_.push_back(opponent);
        }
    }
    if (GameObject* hero = engine.FindWithTag(Tags::player)) {
        hero_ = Ref<GameObject>(hero);
        if (const auto* health = hero->GetComponent<PlayerHealth>()) {
            heroStartHealth_ = heroHealth_ = health->realHealth;
        }
    }
}

void FightReport::Observe() {
    for (Opponent& opponent : opponents_) ObserveOpponent(opponent);
    ObserveHero();
    ObserveEffects();
}

// A skill counts once each time its animation state begins.
void FightReport::ObserveOpponent(Opponent& opponent) {
    // Once the reference is empty the last readings stay as they are and still appear in the
    // report.
    if (!opponent.object) return;
    const auto* health = opponent.object->GetComponent<BossHealth>();
    if (health) {
        // The negative start value marks "not yet", so only the first tick at zero or below sets
        // the time.
        if (health->bossHealth <= 0.0f && opponent.defeatedAt < 0.0) {
            opponent.defeatedAt = engine_.time().time();
        }
        opponent.health = health->bossHealth;
    }
    const auto* animator = opponent.object->GetComponent<Animator>();
    if (!animator) return;
    const std::string state(animator->currentState());
    // rfind with position 0 tests for a prefix. The states Idle, Skill1, Skill1, Idle, Skill1
    // count Skill1 twice, as staying in a state adds nothing.
    if (state != opponent.lastState && state.rfind("Skill", 0) == 0) ++opponent.skillsUsed[state];
    opponent.lastState = state;
}

// A cast is its button's cooldown starting.
void FightReport::ObserveHero() {
    if (!hero_) return;
    if (const auto* health = hero_->GetComponent<PlayerHealth>()) {
        heroHealth_ = health->realHealth;
        if (heroHealth_ <= 0.0f && heroFellAt_ < 0.0) heroFellAt_ = engine_.time().time();
    }
    for (const auto& [skill, path] : kHeroSkills) {
        GameObject* button = engine_.Find(path);
        const SkillCD* cooldown = button ? button->GetComponent<SkillCD>() : nullptr;
        const bool cooling = cooldown && cooldown->inCooldown;
        // Only the change from not cooling to cooling counts, so a cooldown lasting many ticks is
        // one cast. A missing button reads as not cooling.
        if (cooling && !cooling_[skill]) ++casts_[skill];
        cooling_[skill] = cooling;
    }
}

// An effect lands once, on the first opponent it hurts.
void FightReport::ObserveEffects() {
    for (const Component* component : engine_.scene().components()) {
        const auto* volume = dynamic_cast<const SkillDamageBoss*>(component);
        if (!volume || !volume->hasHit || !volume->targetHealth) continue;
        const HandleId id = volume->handle();
        // `hasHit` stays visible over several ticks, so the set lets each effect through once.
        // Slot and generation together form the key, which keeps apart two effects that share a
        // slot but not a generation.
        if (!countedEffects_.insert({id.slot, id.generation}).second) continue;
        const GameObject& target = volume->targetHealth->gameObject();
        for (Opponent& opponent : opponents_) {
            if (opponent.object.get() == &target) ++opponent.landed[volume->gameObject().name()];
        }
    }
}

std::vector<std::string> FightReport::Lines() const {
    std::vector<std::string> lines;
    std::string casts;
    for (const auto& [skill, path] : kHeroSkills) {
        // Uses find because this method is const and operator[] would insert; a skill never cast
        // is still listed, as "x0".
        const auto found = casts_.find(skill);
        casts += (casts.empty() ? "" : ", ") + std::string(skill) + " x" +
                 std::to_string(found == casts_.end() ? 0 : found->second);
    }
    lines.push_back("hero cast: " + casts + "; health " +
                    Health(heroStartHealth_, heroHealth_, heroFellAt_));
    // Each opponent adds two lines: its own skills with its health, then the hero's effects that
    // landed on it.
    for (const Opponent& opponent : opponents_) {
        const std::string outcome =
            "health " + Health(opponent.startHealth, opponent.health, opponent.defeatedAt);
        lines.push_back(opponent.kind + " " + opponent.name +
                        " used: " + Counts(opponent.skillsUsed) + "; " + outcome);
        lines.push_back("hero's skills landing on " + opponent.name + ": " +
                        Counts(opponent.landed));
    }
    return lines;
}

}  // namespace wb
