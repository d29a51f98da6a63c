/*
 * Exercises rebinding of actions to keys and gamepad buttons, directly on an InputBindings and
 * through a preference store. Direct binds return nullopt when taken, or the name that stands in
 * the way. Stored bindings go through Load, which puts its complaints on a Console that the tests
 * read back line by line. The expectations lean on the default bindings, such as J and Space for
 * Attack and Q for HealthPotion, so changing those defaults means changing the tables here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/SavedGame.h"
#include "platform/ui/InputBindings.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using Names = std::vector<std::string>;

// The settings store of a game with nothing in its scene.
PreferenceStore& Settings(TestGame& game) {
    // The scene is written before Start names it. The store is reached through the game's engine,
    // so callers keep their TestGame alive while they use the reference.
    game.WriteScene("Empty", R"({"objects": []})");
    game.Start("Empty");
    return game.engine().system<SavedGame>().plain();
}

struct Rebinding {
    const char* action;
    const char* name;
    bool button;
    std::optional<std::string> refusal;  // the action (or the unknown name) that refuses it
};

TEST(InputBindings, AKeyOrButtonAnotherActionUsesIsRefusedNamingThatAction) {
    // Jump is refused for the action itself: the first row shows that F is free.
    const Rebinding cases[] = {
        {"Attack", "F", false, std::nullopt},
        {"Attack", "Space", false, std::nullopt},  // its own key
        {"Attack", "Q", false, "HealthPotion"},
        {"Skill1", "Escape", false, "Pause"},
        {"MoveUp", "S", false, "MoveDown"},
        {"Attack", "Banana", false, "Banana"},
        {"Jump", "F", false, "Jump"},
        {"Attack", "LB", true, "HealthPotion"},
        {"Attack", "RS", true, std::nullopt},
        {"Pause", "Triangle", true, "Triangle"},
    };
    for (const Rebinding& rebinding : cases) {
        // Fresh bindings for each row, so F given to Attack in the first row cannot cause a
        // refusal in a later one.
        InputBindings bindings;
        const std::optional<std::string> refusal =
            rebinding.button ? bindings.BindButton(rebinding.action, rebinding.name)
                             : bindings.BindKey(rebinding.action, rebinding.name);
        EXPECT_EQ(refusal, rebinding.refusal) << rebinding.action << " to " << rebinding.name;
        const bool taken = !refusal.has_value();
        // A taken name must come first: Attack starts with J, then Space, and after binding Space
        // this must give Space.
        const std::string first = rebinding.button ? bindings.ButtonOf(rebinding.action)
                                                   : bindings.KeyOf(rebinding.action);
        if (taken) {
            EXPECT_EQ(first, rebinding.name);
        } else if (bindings.Find(rebinding.action)) {
            // Only a known action has a default to compare with, so the Jump row skips this check.
            const InputBindings defaults;
            EXPECT_EQ(first, rebinding.button ? defaults.ButtonOf(rebinding.action)
                                              : defaults.KeyOf(rebinding.action))
                << "a refusal changes nothing";
        }
    }
    InputBindings bindings;
    ASSERT_EQ(bindings.BindKey("Attack", "F"), std::nullopt);
    bindings.Reset();
    EXPECT_EQ(bindings.KeyOf("Attack"), "J");
}

struct StoredCase {
    const char* what;
    std::map<std::string, std::string> stored;
    Names attackKeys;
    Names potionKeys;
    std::vector<std::string> warnings;  // a fragment of each warning, in order
};

TEST(InputBindings, StoredBindingsAreCheckedAsTheyAreRead) {
    // The swap works only if stored values are judged together: taken alone, Attack on Q would
    // clash with HealthPotion's default Q. One bad name drops the whole list, so "F,Banana" leaves
    // J and Space, not F. When both actions claim Q, both end on their defaults with one warning.
    const StoredCase cases[] = {
        {"nothing stored", {}, {"J", "Space"}, {"Q"}, {}},
        {"a rebinding", {{"Keys.Attack", "F,G"}}, {"F", "G"}, {"Q"}, {}},
        {"a swap", {{"Keys.Attack", "Q"}, {"Keys.HealthPotion", "J"}}, {"Q"}, {"J"}, {}},
        {"an unknown key",
         {{"Keys.Attack", "F,Banana"}},
         {"J", "Space"},
         {"Q"},
         {"Keys.Attack \"F,Banana\" names no known key"}},
        {"an empty list", {{"Keys.Attack", ""}}, {"J", "Space"}, {"Q"}, {"Keys.Attack"}},
        {"a key another action keeps",
         {{"Keys.Attack", "Q"}},
         {"J", "Space"},
         {"Q"},
         {"Keys.Attack \"Q\" takes a key HealthPotion has"}},
        {"two actions on one key",
         {{"Keys.Attack", "Q"}, {"Keys.HealthPotion", "Q"}},
         {"J", "Space"},
         {"Q"},
         {"Keys.Attack"}},
    };
    for (const StoredCase& stored : cases) {
        TestGame game;
        PreferenceStore& store = Settings(game);
        for (const auto& [key, value] : stored.stored) store.SetString(key, value);
        Console console;
        console.SetEcho(false);
        InputBindings bindings;
        bindings.Load(store, console);
        EXPECT_EQ(bindings.Find("Attack")->keys, stored.attackKeys) << stored.what;
        EXPECT_EQ(bindings.Find("HealthPotion")->keys, stored.potionKeys) << stored.what;
        const std::vector<Console::Line> lines = console.lines();
        // Stops on a mismatch, since the loop below indexes the expected warnings by the console's
        // line count.
        ASSERT_EQ(lines.size(), stored.warnings.size()) << stored.what;
        for (std::size_t at = 0; at < lines.size(); ++at) {
            EXPECT_THAT(lines[at].text, ::testing::HasSubstr(stored.warnings[at])) << stored.what;
        }
    }
}

TEST(InputBindings, WhatIsSavedReadsBackTheSame) {
    TestGame game;
    PreferenceStore& store = Settings(game);
    InputBindings bindings;
    ASSERT_EQ(bindings.BindKey("Attack", "F"), std::nullopt);
    ASSERT_EQ(bindings.BindButton("Pause", "RS"), std::nullopt);
    bindings.Save(store);
    Console console;
    // Starts from the defaults, so F and RS can only have come from the store.
    InputBindings read;
    read.Load(store, console);
    // The loop walks the saved bindings only; an extra one in the copy would show up just here.
    EXPECT_EQ(read.all().size(), bindings.all().size());
    for (const InputBindings::Binding& binding : bindings.all()) {
        EXPECT_EQ(read.Find(binding.action)->keys, binding.keys) << binding.action;
        EXPECT_EQ(read.Find(binding.action)->buttons, binding.buttons) << binding.action;
    }
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace
}  // namespace wb::test
