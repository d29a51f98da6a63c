#include <gtest/gtest.h>

#include <string>

#include "autoplay/HeadlessAutoplay.h"
#include "autoplay/WorldView.h"
#include "game/core/SaveKeys.h"
#include "game/player/PlayerHealth.h"
#include "platform/SavedGame.h"
#include "tests/autoplay/ShippedPlay.h"

namespace wb::test {
namespace {

// From the intro the bot presses Play and arrives, through the loading screen, in the first
// level, which it starts to play.
TEST(AutoplayFlow, PressesPlayAndPlaysTheFirstLevel) {
    ShippedPlay game;
    Engine& engine = game.Start("Intro", game.Folder("save"));
    std::vector<std::string> scenes;
    HeadlessAutoplay bot(engine, 7, {});
    bot.Run(3000, [&](const Autoplay&) {
        const std::string& scene = engine.scenes().currentName();
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        return WorldView(engine).counts().coins == 0 || scene != "MapStart";
    });
    EXPECT_EQ(scenes, (std::vector<std::string>{"Intro", "Menu", "Loading", "MapStart"}));
    EXPECT_GT(WorldView(engine).counts().coins, 0);  // a coin taken on the way
}

// A defeated hero's level is played again from its start, and the death is counted on the
// level's line.
TEST(AutoplayFlow, PlaysALevelAgainAfterADefeat) {
    ShippedPlay game;
    const auto saves = game.Folder("save");
    {
        // A saved game that continues in the first level with the hero at death's door,
        // and nothing to drink.
        Engine& engine = game.Start("Intro", saves);
        PreferenceStore& store = engine.system<SavedGame>().secure();
        store.SetString(SaveKeys::NowScene, "MapStart");
        store.SetFloat(SaveKeys::RealHealth, 1.0f);
        store.SetInt(SaveKeys::BloodNum, 0);
        engine.Tick();  // written at the end of the frame
    }
    Engine& engine = game.Start("Intro", saves);
    Ref<GameObject> firstHero;
    bool sawHero = false;
    bool playedAgain = false;
    int deaths = 0;
    int framesWithFirstHero = 0;
    HeadlessAutoplay bot(engine, 7, {});
    bot.Run(20000, [&](const Autoplay& playing) {
        GameObject* hero = WorldView(engine).Hero();
        if (hero && !sawHero) {
            firstHero = Ref<GameObject>(*hero);
            sawHero = true;
        }
        // Five seconds into the level a blow fells him, whether or not a grunt lands one.
        if (hero && hero == firstHero.get() && ++framesWithFirstHero == 300) {
            hero->GetComponent<PlayerHealth>()->TakeBlood(-1.0f);
        }
        playedAgain = sawHero && hero && !firstHero;  // the first hero is gone, a new one plays
        deaths = playing.report().current().deaths;
        return !playedAgain;
    });
    ASSERT_TRUE(playedAgain);
    EXPECT_EQ(engine.scenes().currentName(), "MapStart");
    EXPECT_EQ(deaths, 1);
    // The level starts again from what was saved when it was entered.
    engine.Tick();
    EXPECT_EQ(WorldView(engine).HeroHealth(), 1.0f);
}

}  // namespace
}  // namespace wb::test
