/*
 * Checks that the two volume sliders and the two-track music player reach the right audio sources.
 * One arena scene holds all of them; Slide sets a value and steps a frame, and the tests then read
 * the sources' volumes or the voices that the mixer is playing. The sliders already act with the
 * values they start with, so 0.6 for music and 0.4 for sounds are the state before a test moves
 * anything.
 */
#include <gtest/gtest.h>

#include "game/services/MusicChange.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiToolkit.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// The lengths matter: Short ends within a test, so its restart can be seen, while Other lasts 2 s
// and cannot fall silent by itself in the frame after it starts.
constexpr const char* kSounds = R"({"sounds": {
    "Tune": {"length": 2, "layers": [{"wave": "sine", "frequency": 220}]},
    "Short": {"length": 0.1, "layers": [{"wave": "sine", "frequency": 440}]},
    "Other": {"length": 2, "layers": [{"wave": "sine", "frequency": 330}]}}})";

class MusicAndSound : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteFile("sounds.json", kSounds);
        game.WriteTemplate("LateBoss", R"({"name": "LateBoss", "tag": "Boss",
            "components": {"AudioSource": {"volume": 0.9}}})");
        game.WriteScene("Arena", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": {"AudioSource": {
                "clip": "sound:Tune", "loop": true, "playOnStart": true}}},
            {"name": "Hero", "tag": "PlayerNinja", "components": {"AudioSource": {}}},
            {"name": "Merchant", "tag": "SalesMan", "components": {"AudioSource": {}}},
            {"name": "Boss", "tag": "Boss", "components": {"AudioSource": {}}},
            {"name": "WiseMan", "components": {"AudioSource": {"volume": 0.7}}},
            {"name": "MusicSlider", "components": {"Slider": {"value": 0.6}, "MusicControl": {}}},
            {"name": "SoundSlider", "components": {"Slider": {"value": 0.4}, "Soundcontrol": {}}},
            {"name": "Jukebox", "components": {"MusicChange": {
                "musicOneClip": "sound:Short", "musicOneVolume": 0.5,
                "musicTwoClip": "sound:Other", "musicTwoVolume": 0.8}}}]})");
        game.Start("Arena");
        game.Step();
    }
    float Volume(const std::string& path) { return game.Get<AudioSource>(path).volume; }
    void Slide(const std::string& path, float value) {
        game.Get<Slider>(path).SetValue(value);
        game.Step();
    }
    // The volume the mixer gets for the main camera's music: what the player hears.
    float HeardMusic() {
        for (const Voice& voice : game.engine().system<AudioSystem>().ActiveVoices()) {
            if (voice.clip->name == "Tune") return voice.volume;
        }
        // -1 means that the tune is not sounding at all, which keeps a stopped voice apart from
        // one that plays at volume 0.
        return -1.0f;
    }
    TestGame game;
};

TEST_F(MusicAndSound, TheMusicSliderSetsTheLevelMusicAtOnce) {
    EXPECT_FLOAT_EQ(HeardMusic(), 0.6f);
    Slide("MusicSlider", 0.0f);
    EXPECT_FLOAT_EQ(HeardMusic(), 0.0f);
    Slide("MusicSlider", 0.9f);
    EXPECT_FLOAT_EQ(HeardMusic(), 0.9f);
    EXPECT_FLOAT_EQ(Volume("Hero"), 0.4f);  // the music slider leaves the sounds alone
}

TEST_F(MusicAndSound, TheSoundSliderSetsTheInterfaceHeroMerchantAndBossAndNothingElse) {
    Slide("SoundSlider", 0.25f);
    for (const char* path : {"Hero", "Merchant", "Boss"}) EXPECT_FLOAT_EQ(Volume(path), 0.25f);
    EXPECT_FLOAT_EQ(game.engine().system<UiToolkit>().soundVolume(), 0.25f);
    // 0.7 and 0.6 are the values from before the slide, so these two sources were passed over and
    // not set to 0.25.
    EXPECT_FLOAT_EQ(Volume("WiseMan"), 0.7f);
    EXPECT_FLOAT_EQ(Volume("Camera"), 0.6f);  // the music follows its own slider only
}

TEST_F(MusicAndSound, TheBossFollowsOnlyWhileItExistsAndALaterBossIsLeftAlone) {
    // Slide steps a frame after the boss is gone, so the slider has to cope with a source that no
    // longer exists.
    game.engine().Destroy(game.Object("Boss"));
    Slide("SoundSlider", 0.3f);
    EXPECT_FLOAT_EQ(Volume("Hero"), 0.3f);
    EXPECT_FLOAT_EQ(Volume("Merchant"), 0.3f);

    game.engine().Instantiate(
        TemplateRef{game.engine().scenes().loader().LoadTemplate("LateBoss").definition,
                    "LateBoss"},
        {0, 0, 0}, kIdentityRotation);
    game.Step();
    Slide("SoundSlider", 0.1f);
    // The new boss has the same tag but keeps its own 0.9: the slider does not pick up a source
    // that joins the scene later.
    EXPECT_FLOAT_EQ(Volume("LateBoss"), 0.9f);
    EXPECT_FLOAT_EQ(Volume("Hero"), 0.1f);
}

TEST_F(MusicAndSound, MusicOneRestartsWhenItEndsAndMusicTwoSoundsOnlyWhileBound) {
    auto& jukebox = game.Get<MusicChange>("Jukebox");
    // The scene gives Jukebox no AudioSource, so the component must have made both by now.
    ASSERT_TRUE(jukebox.musicOneSource && jukebox.musicTwoSource);
    EXPECT_FLOAT_EQ(jukebox.musicOneSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(jukebox.musicTwoSource->volume, 0.8f);
    EXPECT_TRUE(jukebox.musicOneSource->isPlaying());
    EXPECT_FALSE(jukebox.musicTwoSource->isPlaying());

    // The 0.1 s music 1 ends every six frames or so; it never stays silent past a frame.
    for (int frame = 0; frame < 30; ++frame) {
        game.Step();
        EXPECT_TRUE(jukebox.musicOneSource->isPlaying()) << "frame " << frame;
        EXPECT_FALSE(jukebox.musicTwoSource->isPlaying()) << "frame " << frame;
    }

    jukebox.Music2Play();
    EXPECT_FALSE(jukebox.musicOneSource->isPlaying());
    EXPECT_TRUE(jukebox.musicTwoSource->isPlaying());
    // One frame without a new Music2Play call is enough to stop the second track and bring the
    // first back.
    game.Step();
    EXPECT_TRUE(jukebox.musicOneSource->isPlaying());
    EXPECT_FALSE(jukebox.musicTwoSource->isPlaying());
}

}  // namespace
}  // namespace wb::test
