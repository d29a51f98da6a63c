#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "autoplay/HeadlessAutoplay.h"
#include "autoplay/WorldView.h"
#include "game/core/SaveKeys.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "platform/SavedGame.h"
#include "tests/autoplay/ShippedPlay.h"

namespace wb::test {
namespace {

constexpr uint64_t kSeed = 7;
// A bound on a whole game: an hour of play.
constexpr uint64_t kGameFrames = 60 * 60 * 60;

// What the hero carried in the last frame of a level, to be found again in the saved game.
struct Carried {
    std::string level;
    WorldView::Counts counts;
    std::vector<int> skills;
    float fullHealth = 0.0f;
    float health = 0.0f;
    float basePower = 0.0f;  // without the upgrades' bonuses
    float fireBlend = 0.0f;
    float redCore = 0.0f;
};

Carried Look(Engine& engine) {
    const WorldView world(engine);
    Carried carried;
    carried.level = world.sceneName();
    carried.counts = world.counts();
    carried.skills = world.SkillsShown();
    GameObject* hero = world.Hero();
    if (const auto* health = hero ? hero->GetComponent<PlayerHealth>() : nullptr) {
        carried.fullHealth = health->playerHealth;
        carried.health = health->realHealth;
    }
    if (const auto* power = hero ? hero->GetComponent<PlayerPower>() : nullptr) {
        carried.fireBlend = power->fireBlend;
        carried.redCore = power->redCore;
        carried.basePower = power->playerPower - (power->fireBlend != 0.0f ? 150.0f : 0.0f) -
                            (power->redCore != 0.0f ? 350.0f : 0.0f);
    }
    return carried;
}

bool Shows(const std::vector<int>& skills, int skill) {
    return std::find(skills.begin(), skills.end(), skill) != skills.end();
}

// The snapshot written at a level's exit holds what the hero carried out of it.
void ExpectSnapshot(const PreferenceStore& store, const Carried& carried,
                    const std::string& nextLevel) {
    SCOPED_TRACE("leaving " + carried.level);
    for (const char* key : SaveKeys::kSnapshotOrder) EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetString(SaveKeys::NowScene, ""), nextLevel);
    EXPECT_EQ(store.GetInt(SaveKeys::Coins, -1), carried.counts.coins);
    EXPECT_EQ(store.GetInt(SaveKeys::Stones, -1), carried.counts.stones);
    EXPECT_EQ(store.GetInt(SaveKeys::Key, -1), carried.counts.keys);
    EXPECT_EQ(store.GetInt(SaveKeys::BloodNum, -1), carried.counts.healthPotions);
    EXPECT_EQ(store.GetInt(SaveKeys::PowerNum, -1), carried.counts.powerPotions);
    EXPECT_EQ(store.GetFloat(SaveKeys::PlayerHealth, -1), carried.fullHealth);
    // One frame passes between the look and the save: a little regeneration or a hit.
    EXPECT_NEAR(store.GetFloat(SaveKeys::RealHealth, -1), carried.health, 5.0f);
    EXPECT_EQ(store.GetFloat(SaveKeys::PlayerPower, -1), carried.basePower);
    EXPECT_EQ(store.GetFloat(SaveKeys::FireBlend, -1), carried.fireBlend);
    EXPECT_EQ(store.GetFloat(SaveKeys::RedCore, -1), carried.redCore);
    for (int skill = 1; skill <= 3; ++skill) {
        const char* key = skill == 1   ? SaveKeys::Skill1
                          : skill == 2 ? SaveKeys::Skill2
                                       : SaveKeys::Skill3;
        EXPECT_EQ(store.GetFloat(key, -1) != 0.0f, Shows(carried.skills, skill)) << key;
    }
}

bool IsLevel(Engine& engine) {
    return WorldView(engine).Hero() != nullptr;
}

// The whole game, as a player would play it from a new installation: the intro, Play, every
// level with its merchant, story and fights, the final victory, and the end-of-game prompt.
class AutoplayChain : public ::testing::Test {
  protected:
    struct Played {
        HeadlessAutoplay::Result result;
        // The save folder as each level exit left it, by the level it continues at.
        std::vector<std::pair<std::string, std::filesystem::path>> saves;
    };

    // Plays from the intro on `saves`, checking the saved game at every level exit and
    // keeping a copy of the folder as it was then.
    Played Play(const std::filesystem::path& saves, const std::string& copies,
                size_t stopAfterExits = 1000, const BotProfile& profile = BotProfile::Expert(),
                uint64_t seed = kSeed) {
        Played played;
        Engine& engine = game_.Start("Intro", saves, seed);
        Carried carried;
        bool inLevel = false;
        HeadlessAutoplay bot(engine, seed, {}, profile);
        played.result = bot.Run(kGameFrames, [&](const Autoplay&) {
            const bool level = IsLevel(engine);
            if (inLevel && engine.scenes().currentName() == "Loading") {
                const PreferenceStore& store = engine.system<SavedGame>().secure();
                const std::string next = store.GetString(SaveKeys::NowScene, "");
                ExpectSnapshot(store, carried, next);
                const std::filesystem::path copy =
                    game_.Folder(copies + "-" + std::to_string(played.saves.size()));
                std::filesystem::copy(saves, copy, std::filesystem::copy_options::recursive);
                played.saves.emplace_back(next, copy);
            }
            if (level) carried = Look(engine);
            inLevel = level;
            // Stops once the level after the last exit wanted has opened.
            return played.saves.size() < stopAfterExits ||
                   engine.scenes().currentName() != played.saves.back().first;
        });
        return played;
    }

    ShippedPlay game_;
};

// Under the sanitizers a whole game takes too long: there the bot plays from the intro to
// the first level's exit, and the release build (scripts/test) plays the whole game.
#if WAKEBLADE_SANITIZED
constexpr bool kWholeGame = false;
#else
constexpr bool kWholeGame = true;
#endif

TEST_F(AutoplayChain, PlaysFromTheIntroThroughTheFirstLevelExit) {
    const Played played = Play(game_.Folder("new"), "exit", 1);
    ASSERT_EQ(played.saves.size(), 1u) << played.result.summary;
    ASSERT_EQ(played.result.levelLines.size(), 1u);
    EXPECT_EQ(played.result.levelLines[0].rfind("level MapStart: ", 0), 0u);
}

// A new game played through to the victory; the saved game at each exit is checked, and
// continuing from each of them plays to the end again.
TEST_F(AutoplayChain, FinishesTheGameFromANewSaveAndAgainFromEverySavedLevel) {
    if (!kWholeGame) GTEST_SKIP() << "the whole game is played by the release build";
    const Played played = Play(game_.Folder("new"), "exit");
    const HeadlessAutoplay::Result& result = played.result;
    ASSERT_EQ(result.exitCode, HeadlessAutoplay::kExitFinished) << result.summary;
    for (const std::string& line : result.levelLines) std::printf("%s\n", line.c_str());
    std::printf("%s\n", result.summary.c_str());
    ASSERT_FALSE(result.levelLines.empty());
    EXPECT_EQ(result.levelLines.front().rfind("level MapStart: ", 0), 0u);
    EXPECT_EQ(result.levelLines.back().rfind("level Scene2: ", 0), 0u);
    // Every level once, in the order of the chain: each exit saved the level that came next.
    ASSERT_LT(played.saves.size(), result.levelLines.size());
    for (size_t exit = 0; exit < played.saves.size(); ++exit) {
        EXPECT_EQ(result.levelLines[exit + 1].rfind("level " + played.saves[exit].first + ": ", 0),
                  0u)
            << result.levelLines[exit + 1];
    }
    const WorldView menu(game_.engine());
    EXPECT_EQ(menu.sceneName(), "Menu");
    EXPECT_TRUE(menu.Shown("NoFinishMenu") && menu.Shown("YesFinishMenu"));
    EXPECT_EQ(game_.engine().system<SavedGame>().secure().GetInt(SaveKeys::FinishActive, 0), 1);

    // Continuing from each saved level plays from there to the end.
    for (const auto& [level, folder] : played.saves) {
        SCOPED_TRACE("continuing at " + level);
        const Played again = Play(folder, "again-" + level);
        EXPECT_EQ(again.result.exitCode, HeadlessAutoplay::kExitFinished) << again.result.summary;
        ASSERT_FALSE(again.result.levelLines.empty());
        EXPECT_EQ(again.result.levelLines.front().rfind("level " + level + ": ", 0), 0u);
    }
}

// A hero saved at DungeonEast with what a player can have bought by then (both upgrades,
// the first skill, the two the story gives, potions) plays from there to the end: the
// later levels, the carry into the final arena, the boss, the victory and the prompt.
TEST_F(AutoplayChain, FinishesTheGameFromAStrongHerosSave) {
    if (!kWholeGame) GTEST_SKIP() << "the whole game is played by the release build";
    const auto saves = game_.Folder("strong");
    {
        PreferenceStore& store = game_.Start("Intro", saves).system<SavedGame>().secure();
        store.SetString(SaveKeys::NowScene, "DungeonEast");
        for (const char* key : {SaveKeys::FireBlend, SaveKeys::RedCore, SaveKeys::Skill1,
                                SaveKeys::Skill2, SaveKeys::Skill3})
            store.SetFloat(key, 1.0f);
        store.SetInt(SaveKeys::Coins, 300);
        store.SetInt(SaveKeys::BloodNum, 5);
        store.SetInt(SaveKeys::PowerNum, 3);
        game_.engine().Tick();  // written at the end of the frame
    }
    const Played played = Play(saves, "strong");
    const HeadlessAutoplay::Result& result = played.result;
    for (const std::string& line : result.levelLines) std::printf("%s\n", line.c_str());
    std::printf("%s\n", result.summary.c_str());
    ASSERT_EQ(result.exitCode, HeadlessAutoplay::kExitFinished) << result.summary;
    EXPECT_EQ(result.levelLines.front().rfind("level DungeonEast: ", 0), 0u);
    EXPECT_EQ(result.levelLines.back().rfind("level Scene2: ", 0), 0u);
    EXPECT_TRUE(WorldView(game_.engine()).Shown("NoFinishMenu"));
}

// The novice, with a person's reactions, keys and aim, plays through the first two levels.
TEST_F(AutoplayChain, TheNovicePlaysThroughTheFirstTwoLevels) {
    if (!kWholeGame) GTEST_SKIP() << "the novice's levels are played by the release build";
    const Played played = Play(game_.Folder("novice"), "novice", 2, BotProfile::Novice());
    for (const std::string& line : played.result.levelLines) std::printf("%s\n", line.c_str());
    ASSERT_EQ(played.saves.size(), 2u) << played.result.summary;
    EXPECT_EQ(played.result.levelLines[0].rfind("level MapStart: ", 0), 0u);
    EXPECT_EQ(played.result.levelLines[1].rfind("level Cave: ", 0), 0u);
}

// The seed draws the novice's reactions and aim, so different seeds play different games.
TEST_F(AutoplayChain, DifferentSeedsPlayTheNoviceDifferently) {
    if (!kWholeGame) GTEST_SKIP() << "the novice's levels are played by the release build";
    std::set<std::vector<std::string>> games;
    for (const uint64_t seed : {1, 2, 3}) {
        const Played played = Play(game_.Folder("seed-" + std::to_string(seed)),
                                   "seed-" + std::to_string(seed), 1, BotProfile::Novice(), seed);
        ASSERT_EQ(played.saves.size(), 1u) << played.result.summary;
        games.insert(played.result.levelLines);
    }
    EXPECT_EQ(games.size(), 3u);
}

TEST_F(AutoplayChain, TheSameSeedPlaysTheSameLevels) {
    if (!kWholeGame) GTEST_SKIP() << "the whole game is played by the release build";
    const Played first = Play(game_.Folder("first"), "first");
    const Played second = Play(game_.Folder("second"), "second");
    EXPECT_EQ(first.result.levelLines, second.result.levelLines);
    EXPECT_EQ(first.result.summary, second.result.summary);
}

}  // namespace
}  // namespace wb::test
