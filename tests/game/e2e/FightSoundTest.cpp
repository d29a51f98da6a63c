#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/FightPilot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

// The final arena as a player hears it: the gate's music giving way to the arena's, the
// boss waking with a roar, a stand-in player fighting it with the sword and every skill.
// Recorded through a device that pulls in blocks as a sound card does, the mix stays under
// -1 dBTP with no sample pinned at full scale, every one-shot starts at its first sample,
// and the sword's hits are heard.
TEST(FightSound, TheFinalArenaFightStaysUnderFullScaleAndEverySoundStartsClean) {
    ShippedGame game;
    AudioSystem& audio = game.engine().system<AudioSystem>();
    audio.sounds().SetMakeLongClipsAside(nullptr);
    SoundRecorder recorder;
    audio.AttachDevice(&recorder);
    ASSERT_TRUE(game.Arrive("Scene2"));
    FightPilot pilot(game.engine(), game.engine().system<UiSystem>().headless());
    std::set<std::string> heard;
    bool closedDialog = false;
    for (int frame = 0; frame < 25 * 60; ++frame) {
        // The boss's description opens as it wakes, the music ducking under it; a player
        // reads it and closes it.
        if (!closedDialog && game.engine().Find("UI Root/BossDialog")) {
            closedDialog = TapWidget(game.engine(), "UI Root/BossDialog/BackBoss");
        }
        pilot.Drive();
        game.Step();
        for (const Voice& voice : audio.ActiveVoices()) heard.insert(voice.clip->name);
    }
    audio.AttachDevice(nullptr);

    const LoudnessReport report = LoudnessMeter::Measure(recorder.samples(), 2);
    EXPECT_GE(report.seconds, 25.0);
    EXPECT_LE(report.truePeakDbtp, -1.0);
    EXPECT_EQ(report.clampedSamples, 0);
    EXPECT_EQ(audio.mixer().lateStarts(), 0);
    EXPECT_TRUE(closedDialog);
    EXPECT_GT(report.integratedLufs, -24.0);  // a fight, not a whisper
    for (const char* sound : {"MusicScene2", "BossRoar", "Hit2", "SwordSlash1", "ButtonPress"}) {
        EXPECT_TRUE(heard.count(sound)) << sound;
    }
}

}  // namespace
}  // namespace wb::test
