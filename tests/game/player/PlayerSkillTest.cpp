/*
 * Plays the hero's three skills through the whole chain: press, cast animation, cast event, power
 * charge, cooldown, and effects spawned at the hero's points. The fixture puts a level together
 * from generated JSON pieces, stores unlocks beforehand when a test asks for them, and loads the
 * shipped hero controller so that its own cast events drive the skills. One parameterized test
 * takes each skill through by input. Others call the skill or its cooldown directly to reach cases
 * such as locked, too dear or already cooling down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/core/SaveKeys.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/player/SkillCD.h"
#include "platform/SavedGame.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Voice.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Path to the button panel, with its closing slash. The scene in Start nests its objects in this
// same order, so the two must change together.
constexpr const char* kPanel = "UI Root/Camera/Anchor-BottomRight/Panel/";

// Reads an asset into a string. A file that cannot be opened gives an empty string and no error,
// so a wrong path first shows in whatever reads the text.
std::string Shipped(const std::string& relativePath) {
    std::ifstream file(std::string(WAKEBLADE_ASSET_DIR) + "/" + relativePath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// `count` points named Prefix1.. under the hero, each at its own place.
std::string Points(const std::string& prefix, int count, float z) {
    // Every entry begins with a comma because the list follows the Cast child. The index is the x
    // position: Points("One", 8, 2) puts One3 at (3, 0.5, 2), so neighbours stand one unit apart.
    std::string children;
    for (int i = 1; i <= count; ++i) {
        children += R"(, {"name": ")" + prefix + std::to_string(i) + R"(", "position": [)" +
                    std::to_string(i) + ", 0.5, " + std::to_string(z) + "]}";
    }
    return children;
}

// Gives the paths of the objects that Points creates: PointList("One", 2) returns ["Hero/One1",
// "Hero/One2"]. Prefix and count have to agree with the matching Points call, or a path would lead
// nowhere.
std::string PointList(const std::string& prefix, int count) {
    std::string list;
    for (int i = 1; i <= count; ++i) {
        list += std::string(i > 1 ? ", " : "") + R"("Hero/)" + prefix + std::to_string(i) + R"(")";
    }
    return "[" + list + "]";
}

// Describes one skill button with its touch area, cooldown and child sprites. Buttons stand 150
// units apart, so skill 2 sits at x = -300 and its width of 96 overlaps no neighbour. The object
// and its action share one name, which both input and lookups use. The cost is negative because it
// is added to the power.
std::string Button(int skill, float cooldown, float cost) {
    const std::string n = std::to_string(skill);
    return R"({"name": "Skill)" + n + R"(", "position": [)" + std::to_string(-150 * skill) +
           R"(, 0, 0], "components": {"UiRect": {"width": 96, "height": 96, "anchor": "BottomRight"},
            "Sprite": {"shape": "circle"}, "TouchArea": {"shape": "circle", "action": "Skill)" +
           n + R"("},
            "SkillCD": {"cooldownTime": )" +
           std::to_string(cooldown) + R"(, "powerChange": )" + std::to_string(cost) +
           R"(}}, "children": [
            {"name": "Icon", "components": {"UiRect": {"width": 50, "height": 50}, "Sprite": {}}},
            {"name": "Cooldown", "components": {"UiRect": {"width": 96, "height": 96}, "Sprite": {"fillDirection": "radial"}},
             "children": [{"name": "Count", "components": {"UiRect": {"width": 96, "height": 96}, "Label": {}}}]}]})";
}

class Skills : public ::testing::Test {
  protected:
    // Builds and opens the level. The power argument becomes realPower, and replySpeed is 0 so
    // that tests can compare power with exact sums. A test may pass its own buttons, but it must
    // supply all three, since PlayerSkill is given a path to each.
    void Start(const std::function<void(PreferenceStore&)>& save = {}, float power = 100,
               const std::string& buttons = Button(1, 8, -30) + "," + Button(2, 6, -20) + "," +
                                            Button(3, 4, -15)) {
        game.WriteFile("animation/Hero.json", Shipped("animation/Hero.json"));
        // The effects are bare objects with a name, which is all that counting and locating them
        // needs.
        for (const char* effect : {"CastOne", "BurstOne", "CastTwo", "WaveTwo", "OrbThree"}) {
            game.WriteTemplate(effect, std::string(R"({"name": ")") + effect + R"("})");
        }
        game.WriteScene("Level", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "components": {
                "AudioSource": {}, "Animator": {"controller": "Hero"}, "PlayerControl": {},
                "PlayerHealth": {}, "PlayerPower": {"realPower": )" +
                                     std::to_string(power) + R"(, "replySpeed": 0},
                "PlayerSkill": {"skillOneButton": ")" +
                                     kPanel + R"(Skill1", "skillTwoButton": ")" + kPanel +
                                     R"(Skill2", "skillThreeButton": ")" + kPanel + R"(Skill3",
                    "skillOneCastEffect": "template:CastOne", "skillOneCastPoint": "Hero/Cast",
                    "skillOneEffect": "template:BurstOne", "skillOnePoints": )" +
                                     PointList("One", 8) + R"(,
                    "skillTwoCastEffect": "template:CastTwo", "skillTwoCastPoint": "Hero/Cast",
                    "skillTwoEffect": "template:WaveTwo", "skillTwoPoints": )" +
                                     PointList("Two", 6) + R"(,
                    "skillThreeEffect": "template:OrbThree", "skillThreePoints": )" +
                                     PointList("Three", 5) + R"(,
                    "skillOneCastSound": "sound:SkillCast1", "skillOneBurstSound": "sound:SkillCast3"}},
                "children": [{"name": "Cast", "position": [0, 0, 1]})" +
                                     Points("One", 8, 2) + Points("Two", 6, 3) +
                                     Points("Three", 5, 4) + R"(]},
            {"name": "UI Root", "children": [{"name": "Camera", "children": [
                {"name": "Anchor-BottomRight", "components": {"UiAnchor": {"side": "BottomRight"}},
                 "children": [{"name": "Panel", "children": [)" +
                                     buttons + R"(]}]}]}]}]})");
        // The hero takes its unlocks from the saved game when the level opens, so they must be
        // stored before that. An empty scene is started first because the store belongs to a
        // running engine.
        if (save) {
            game.WriteScene("Empty", R"({"objects": []})");
            game.Start("Empty");
            save(game.engine().system<SavedGame>().secure());
        }
        game.Start("Level");
        game.Step();
    }
    static void UnlockAll(PreferenceStore& saved) {
        saved.SetFloat(SaveKeys::Skill1, 1);
        saved.SetFloat(SaveKeys::Skill2, 1);
        saved.SetFloat(SaveKeys::Skill3, 1);
    }
    HeadlessInput& input() { return game.engine().system<UiSystem>().headless(); }
    SkillCD& Cooldown(int skill) {
        // The inner parentheses build a std::string first; without them two character pointers
        // would be added, which does not compile.
        return game.Get<SkillCD>(kPanel + ("Skill" + std::to_string(skill)));
    }
    GameObject& ButtonObject(int skill) {
        return game.Object(kPanel + ("Skill" + std::to_string(skill)));
    }
    float power() { return game.Get<PlayerPower>("Hero").realPower; }
    // Whether the named clip is sounding now.
    bool Sounding(const std::string& clip) {
        for (const Voice& voice : game.engine().system<AudioSystem>().ActiveVoices()) {
            if (voice.clip->name == clip) return true;
        }
        return false;
    }
    // The pointers are borrowed from the scene, so use them before the next step, which may
    // destroy objects.
    std::vector<GameObject*> All(const std::string& name) {
        std::vector<GameObject*> found;
        game.engine().scene().Visit([&](GameObject& o) {
            if (o.name() == name) found.push_back(&o);
            return true;
        });
        return found;
    }
    // Every point has a copy of the effect standing exactly on it.
    void ExpectOnePerPoint(const std::string& effect, const std::string& prefix, int count) {
        const std::vector<GameObject*> spawned = All(effect);
        // ASSERT leaves only this helper, not the calling test: a wrong count is reported and the
        // position checks are skipped.
        ASSERT_EQ(spawned.size(), static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i) {
            const Vec3 at =
                game.Object("Hero/" + prefix + std::to_string(i)).transform().position();
            // The points stand a unit apart and the tolerance is tiny, so one copy cannot answer
            // for two points. With the counts equal, a match at each point means exactly one copy
            // there.
            EXPECT_TRUE(std::any_of(spawned.begin(), spawned.end(),
                                    [&](GameObject* o) {
                                        return glm::distance(o->transform().position(), at) < 1e-4f;
                                    }))
                << prefix << i;
        }
    }
    TestGame game;
};

struct Cast {
    int skill;
    const char* castEffect;  // spawned at the cast ("" for none)
    const char* burst;       // spawned at the points
    const char* prefix;
    int points;
    bool delayed;  // the burst follows 1.5 s later
    // Added to the power, so a charge is negative.
    float cost;
    const char* castSound = "";   // sounding from the cast on ("" for none)
    const char* burstSound = "";  // sounding from the burst on
};

// Names the skill in googletest's failure messages in place of raw bytes.
void PrintTo(const Cast& cast, std::ostream* out) {
    *out << "skill " << cast.skill;
}

// Adds the parameter to the shared fixture while Skills itself stays a plain fixture, usable with
// TEST_F.
class EachSkill : public Skills, public ::testing::WithParamInterface<Cast> {};

TEST_P(EachSkill, ChargesAtItsCastEventStartsItsCooldownAndSpawnsAtItsPoints) {
    const Cast& cast = GetParam();
    Start(UnlockAll);
    const std::string action = "Skill" + std::to_string(cast.skill);
    input().ActionDown(action);
    game.Step(2);
    EXPECT_TRUE(game.Get<Animator>("Hero").IsPlaying(action));
    EXPECT_FLOAT_EQ(power(), 100);  // pressing costs nothing yet
    // Waits for the cast event by watching for the cooldown to start, so the test need not know
    // where in the clip the event lies. After 120 frames it gives up, and the checks below fail
    // instead of the loop running forever.
    int frames = 0;
    while (!Cooldown(cast.skill).inCooldown && frames++ < 120) game.Step();
    input().ActionUp(action);
    // For skill 1 this is 100 + (-30) = 70.
    EXPECT_FLOAT_EQ(power(), 100 + cast.cost);
    EXPECT_TRUE(game.Object(kPanel + action + "/Cooldown/Count").activeSelf());
    EXPECT_FALSE(Cooldown(cast.skill).buttonCollider->enabled());
    if (*cast.castEffect) {
        ASSERT_EQ(All(cast.castEffect).size(), 1u);
        EXPECT_LT(glm::distance(All(cast.castEffect).front()->transform().position(),
                                game.Object("Hero/Cast").transform().position()),
                  1e-4f);
    }
    EXPECT_EQ(Sounding(cast.castSound), *cast.castSound != '\0');
    if (cast.delayed) {
        EXPECT_TRUE(All(cast.burst).empty());
        // The delay of 1.5 seconds is 90 frames from the cast event: after 89 nothing may have
        // appeared, and the next frame brings the burst.
        game.Step(89);
        EXPECT_TRUE(All(cast.burst).empty());
        EXPECT_FALSE(*cast.burstSound && Sounding(cast.burstSound));
        game.Step();
    }
    ExpectOnePerPoint(cast.burst, cast.prefix, cast.points);
    EXPECT_EQ(Sounding(cast.burstSound), *cast.burstSound != '\0');
    EXPECT_FLOAT_EQ(power(), 100 + cast.cost);  // charged once
}

// Point counts and costs repeat what Start puts into the scene, such as Button(1, 8, -30) and
// eight One points; change both places together.
INSTANTIATE_TEST_SUITE_P(Skills, EachSkill,
                         ::testing::Values(Cast{1, "CastOne", "BurstOne", "One", 8, true, -30,
                                                "SkillCast1", "SkillCast3"},
                                           Cast{2, "CastTwo", "WaveTwo", "Two", 6, true, -20},
                                           Cast{3, "", "OrbThree", "Three", 5, false, -15}),
                         [](const auto& testCase) {
                             return "Skill" + std::to_string(testCase.param.skill);
                         });

TEST_F(Skills, LockedSkillsHideTheirButtonsAndDoNotGoOff) {
    // Only the third skill is unlocked, so the first two must stay hidden while it shows.
    Start([](PreferenceStore& saved) { saved.SetFloat(SaveKeys::Skill3, 1); });
    PlayerSkill& skills = game.Get<PlayerSkill>("Hero");
    EXPECT_EQ(skills.skill1, 0.0f);
    EXPECT_EQ(skills.skill3, 1.0f);
    EXPECT_FALSE(ButtonObject(1).activeSelf());
    EXPECT_FALSE(ButtonObject(2).activeSelf());
    EXPECT_TRUE(ButtonObject(3).activeSelf());
    // The action is raised directly, since a hidden button could not be touched; the cast
    // animation must not start even so.
    input().ActionDown("Skill2");
    game.Step(5);
    EXPECT_FALSE(game.Get<Animator>("Hero").IsPlaying("Skill2"));
    skills.SkillTwo(true);  // even a cast event of a locked skill
    // A hundred frames reach past the 90-frame delay, so a burst merely waiting to appear would be
    // found.
    game.Step(100);
    EXPECT_TRUE(All("CastTwo").empty());
    EXPECT_TRUE(All("WaveTwo").empty());
    // Unlocked during the level (the wise man): shown at the next frame.
    skills.skill2 = 1;
    game.Step();
    EXPECT_TRUE(ButtonObject(2).activeSelf());
}

TEST_F(Skills, AnUnreadableSavedUnlockStaysLocked) {
    // Comparisons such as NaN == 0 and NaN <= 0 are both false, so a simple test for a locked
    // value would let NaN through; it has to load as 0.
    Start([](PreferenceStore& saved) { saved.SetFloat(SaveKeys::Skill1, std::nanf("")); });
    EXPECT_EQ(game.Get<PlayerSkill>("Hero").skill1, 0.0f);
    EXPECT_FALSE(ButtonObject(1).activeSelf());
}

TEST_F(Skills, TheCooldownShowsTheWholeSecondsLeftAndItsFillFallsToZero) {
    // Five seconds for the first skill make the cooldown exactly 300 frames long.
    Start(UnlockAll, 100, Button(1, 5, -10) + "," + Button(2, 6, -20) + "," + Button(3, 4, -15));
    SkillCD& cooldown = Cooldown(1);
    const Label& count = game.Get<Label>(std::string(kPanel) + "Skill1/Cooldown/Count");
    game.Step();  // the first skill's button shows from the first frame, and starts then
    EXPECT_FALSE(count.gameObject().activeSelf());
    cooldown.Click(true);
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 300; ++frame) {
        game.Step();
        // Half way: 2.5 of the 5 seconds are left.
        if (frame == 150) {
            EXPECT_NEAR(cooldown.cooldownSprite->fillAmount, 0.5f, 1e-3f);
        }
        // Records a text only when it differs from the last one. After the first frame about 4.98
        // seconds remain, which is cut to 4, so 5 never appears.
        if (shown.empty() || shown.back() != count.text) shown.push_back(count.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(cooldown.cooldownSprite->fillAmount, 0.0f);
    EXPECT_FALSE(cooldown.inCooldown);
    EXPECT_FALSE(count.gameObject().activeSelf());
    EXPECT_TRUE(cooldown.buttonCollider->enabled());
}

TEST_F(Skills, ADearSkillDimsItsButtonAndItsCastNeverSpendsPowerTheHeroLacks) {
    // Skill 2 costs 20, so 19.5 is just half a point short.
    Start(UnlockAll, 19.5f);
    SkillCD& cooldown = Cooldown(2);
    game.Step();
    EXPECT_FALSE(cooldown.buttonCollider->enabled());
    // The full fill covers the button as a cooldown would at its start, although none is running.
    EXPECT_EQ(cooldown.cooldownSprite->fillAmount, 1.0f);
    // The cast animation was already under way when the power ran short.
    game.Get<PlayerSkill>("Hero").SkillTwo(true);
    // Long enough for the delayed wave as well, so both the cast and its burst are shown to be
    // missing.
    game.Step(100);
    EXPECT_FLOAT_EQ(power(), 19.5f);
    EXPECT_FALSE(cooldown.inCooldown);
    EXPECT_TRUE(All("CastTwo").empty());
    EXPECT_TRUE(All("WaveTwo").empty());
    // Power equal to the cost is enough: at exactly 20 the button works again.
    game.Get<PlayerPower>("Hero").realPower = 20;
    game.Step();
    EXPECT_TRUE(cooldown.buttonCollider->enabled());
    EXPECT_EQ(cooldown.cooldownSprite->fillAmount, 0.0f);
}

TEST_F(Skills, ACastRepeatedWhileCoolingDownNeitherChargesNorSpawns) {
    Start(UnlockAll);
    PlayerSkill& skills = game.Get<PlayerSkill>("Hero");
    skills.SkillThree(true);
    // Half a second into a cooldown of four seconds, so the second cast falls well inside it.
    game.Step(30);
    const float left = Cooldown(3).cooldownLeft;
    skills.SkillThree(true);  // the held button repeated the cast animation
    Cooldown(3).Click(true);
    // One charge of 15 leaves 85; a second would leave 70 and bring ten orbs instead of five.
    EXPECT_FLOAT_EQ(power(), 85);
    EXPECT_EQ(All("OrbThree").size(), 5u);
    // The repeat must not restart the cooldown either: the time left is the same as before the two
    // calls.
    EXPECT_FLOAT_EQ(Cooldown(3).cooldownLeft, left);
}

TEST(SkillCooldownData, ACooldownOfZeroIsRejectedWhenTheSceneLoads) {
    TestGame game;
    game.WriteScene("Good", R"({"objects": []})");
    game.WriteScene("Broken", R"({"objects": [{"name": "Skill1", "components": {
        "SkillCD": {"cooldownTime": 0}}}]})");
    // The valid scene gives a running engine, so that the refused load can be seen in OpenNow's
    // result and in a console message with the path, the rule and the value found.
    Engine& engine = game.Start("Good");
    EXPECT_FALSE(engine.scenes().OpenNow("Broken"));
    EXPECT_TRUE(engine.console().Contains(
        "/objects/0/components/SkillCD/cooldownTime: must be above 0, found 0"));
}

}  // namespace
}  // namespace wb::test
