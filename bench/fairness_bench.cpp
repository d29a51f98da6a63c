// Whether a person can win the fights: the novice bot (a person's reactions, keys and aim)
// and the expert play the whole game on several seeds, and each level's deaths and health at
// the exit are set against the goals. Prints a table per level, then rows of bench/run's table.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "autoplay/HeadlessAutoplay.h"
#include "bench/BenchTable.h"
#include "bench/QuietEngineConfig.h"

namespace {

// Play runs one seed through the whole game and folds the text lines the bot reports into a Game,
// and PlayAll gathers those in seed order. The main function plays every game before it prints,
// then reads the two lists twice: once across seeds for the table per level, once per goal for the
// rows. A missed goal shows only in its row, since the exit code is 0 either way.
constexpr int kNoviceSeeds = 10;
constexpr int kExpertSeeds = 3;
constexpr uint64_t kGameFrames = 3ull * 60 * 60 * 60;  // three hours of play at most
// The order matters: the entry after a first level serves below as proof that the level was
// finished. So each name in kFirstLevels must stand here, and not last. The spelling must match
// the names in the bot's level lines.
const std::vector<std::string> kChain = {"MapStart",    "Cave",     "CaveDepths",
                                         "DungeonEast", "Corridor", "CreatureLair",
                                         "Maze",        "BossGate", "Scene2"};
// The first levels a novice must finish with at most one death on most seeds.
const std::vector<std::string> kFirstLevels = {"MapStart", "Cave", "CaveDepths"};

struct Level {
    int deaths = 0;
    float health = 0.0f;  // at the exit, in percent of full health
};

// A level missing from the map had no readable line in this run, which is not the same as a level
// with zero deaths.
struct Game {
    bool finished = false;
    std::map<std::string, Level> levels;  // the last line of each level (a retry adds up)
    int deaths = 0;
};

Game Play(const wb::BotProfile& profile, uint64_t seed) {
    // The random suffix keeps a run from meeting saves left by an earlier or parallel run of the
    // same profile and seed.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() /
        ("wakeblade-fairness-" + profile.name + "-" + std::to_string(seed) + "-" +
         std::to_string(std::random_device()()));
    Game game;
    {
        // The inner block destroys the bot and then the engine before their save folder is removed
        // below.
        wb::EngineConfig config = bench::QuietEngineConfig(WAKEBLADE_ASSET_DIR, saves);
        config.seed = seed;
        wb::Engine engine(config);
        engine.scenes().SetFallbackScene("Menu");
        if (!engine.scenes().OpenNow("Intro")) return game;
        wb::HeadlessAutoplay bot(engine, seed, {}, profile);
        const wb::HeadlessAutoplay::Result result = bot.Run(kGameFrames);
        game.finished = result.exitCode == wb::HeadlessAutoplay::kExitFinished;
        for (const std::string& line : result.levelLines) {
            char name[64] = "";
            double seconds = 0.0;
            int deaths = 0;
            float health = 0.0f;
            float full = 0.0f;
            // "level Cave: 41.5 s, deaths 2, health 30 of 120" gives Cave, 2 deaths and 25 %. The
            // width 63 leaves room for the terminator in name. A line that does not yield all five
            // fields, or has no full health to divide by, is skipped.
            if (std::sscanf(line.c_str(), "level %63[^:]: %lf s, deaths %d, health %f of %f", name,
                            &seconds, &deaths, &health, &full) != 5 ||
                full <= 0.0f)
                continue;
            // The first line of a level creates a zeroed entry. Lines with 2 deaths and then 1
            // leave 3 deaths, but the health of the second line alone.
            Level& level = game.levels[name];
            level.deaths += deaths;
            level.health = 100.0f * health / full;
            game.deaths += deaths;
        }
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // lose the result.
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return game;
}

std::vector<Game> PlayAll(const wb::BotProfile& profile, int seeds) {
    std::vector<Game> games;
    // Seeds start at 1, so index i holds seed i + 1; the rows below rely on this.
    for (int seed = 1; seed <= seeds; ++seed) games.push_back(Play(profile, seed));
    return games;
}

}  // namespace

int main() {
    const std::vector<Game> novice = PlayAll(wb::BotProfile::Novice(), kNoviceSeeds);
    const std::vector<Game> expert = PlayAll(wb::BotProfile::Expert(), kExpertSeeds);

    std::printf(
        "Fairness (the whole game, novice on seeds 1-%d, expert on seeds 1-%d; health at "
        "the exit in percent of full health, mean over the seeds):\n",
        kNoviceSeeds, kExpertSeeds);
    std::printf(
        "| level | novice deaths, mean | novice deaths, worst | novice health at exit | "
        "expert deaths, mean | expert deaths, worst | expert health at exit |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::map<std::string, int> expertLowLevels;  // levels left below 60 %, per seed
    for (const std::string& name : kChain) {
        // Means cover only the games that have the level: if 8 of 10 do, the sum is divided by 8.
        // With none, the figures stay zero, and the returned count lets the table mark the row.
        const auto figures = [&](const std::vector<Game>& games, double& meanDeaths,
                                 int& worstDeaths, double& meanHealth) {
            meanDeaths = 0.0;
            worstDeaths = 0;
            meanHealth = 0.0;
            int seen = 0;
            for (const Game& game : games) {
                const auto level = game.levels.find(name);
                if (level == game.levels.end()) continue;
                ++seen;
                meanDeaths += level->second.deaths;
                worstDeaths = std::max(worstDeaths, level->second.deaths);
                meanHealth += level->second.health;
            }
            if (seen > 0) {
                meanDeaths /= seen;
                meanHealth /= seen;
            }
            return seen;
        };
        double noviceDeaths = 0.0, noviceHealth = 0.0, expertDeaths = 0.0, expertHealth = 0.0;
        int noviceWorst = 0, expertWorst = 0;
        const int noviceSeen = figures(novice, noviceDeaths, noviceWorst, noviceHealth);
        const int expertSeen = figures(expert, expertDeaths, expertWorst, expertHealth);
        std::printf(
            "| %s | %s | %d | %s %% | %s | %d | %s %% |%s\n", name.c_str(),
            bench::Fixed(noviceDeaths, 1).c_str(), noviceWorst,
            bench::Fixed(noviceHealth, 0).c_str(), bench::Fixed(expertDeaths, 1).c_str(),
            expertWorst, bench::Fixed(expertHealth, 0).c_str(),
            noviceSeen < kNoviceSeeds || expertSeen < kExpertSeeds ? " not reached by all" : "");
    }
    // The blank line ends the Markdown table, so the rows that follow do not join it.
    std::printf("\n");

    // The novice: the first levels with at most one death on at least 8 seeds of 10.
    for (const std::string& name : kFirstLevels) {
        // Finished: the next level of the chain was reached.
        const std::string& next =
            kChain[static_cast<std::size_t>(std::find(kChain.begin(), kChain.end(), name) -
                                            kChain.begin()) +
                   1];
        int good = 0;
        // A seed with no deaths in Cave still does not count if CaveDepths has no entry, because
        // few deaths alone do not show that the level was finished.
        for (const Game& game : novice) {
            const auto level = game.levels.find(name);
            if (level != game.levels.end() && level->second.deaths <= 1 &&
                game.levels.contains(next))
                ++good;
        }
        bench::Row("fairness: novice finishes " + name + " with at most 1 death",
                   std::to_string(good) + " of " + std::to_string(kNoviceSeeds) + " seeds",
                   "≥ 8 of 10", good >= 8);
    }
    int worst = 0;
    bool allFinished = true;
    // The minimum keeps the index in range if kNoviceSeeds drops below 5. Finishing is tracked
    // beside the deaths because a game that stops early can have few of them.
    for (int i = 0; i < std::min(5, kNoviceSeeds); ++i) {
        worst = std::max(worst, novice[static_cast<std::size_t>(i)].deaths);
        allFinished = allFinished && novice[static_cast<std::size_t>(i)].finished;
    }
    bench::Row("fairness: novice's whole game, deaths on the worst of seeds 1-5",
               std::to_string(worst) + (allFinished ? "" : " (not all finished)"),
               "≤ 10, every seed finished", allFinished && worst <= 10);
    for (std::size_t i = 0; i < expert.size(); ++i) {
        int low = 0;
        // Each comparison adds 0 or 1: 59.9 counts as low, 60.0 does not. The goal for this count
        // is a floor, so an expert who leaves every level in good health misses it.
        for (const auto& [name, level] : expert[i].levels) low += level.health < 60.0f;
        bench::Row("fairness: expert, seed " + std::to_string(i + 1) +
                       ": deaths in all / levels left below 60 % health",
                   std::to_string(expert[i].deaths) + " / " + std::to_string(low) +
                       (expert[i].finished ? "" : " (not finished)"),
                   "finished, ≤ 2 / ≥ 3", expert[i].finished && expert[i].deaths <= 2 && low >= 3);
    }
    return 0;
}
