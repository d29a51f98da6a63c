#include "app/HeadlessRun.h"

#include <cstdio>
#include <optional>

#include "app/FightPilot.h"
#include "app/FightReport.h"
#include "app/StartScene.h"
#include "autoplay/HeadlessAutoplay.h"
#include "frontend/window/FrameLoop.h"
#include "game/core/Tags.h"
#include "game/player/PlayerHealth.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

// The bot gets three hours of play unless --frames says otherwise.
constexpr int64_t kAutoplayFrames = 3 * 60 * 60 * 60;

int RunAutoplay(Engine& engine, const CommandLine& line) {
    HeadlessAutoplay bot(
        engine, line.seed,
        [](const std::string& text) {
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
        },
        *BotProfile::Named(line.bot));
    return bot.Run(static_cast<uint64_t>(line.frames.value_or(kAutoplayFrames))).exitCode;
}

// How the hero came out of the run, for a glance at what happened in the scene.
void PrintHero(Engine& engine) {
    GameObject* hero = engine.FindWithTag(Tags::player);
    const PlayerHealth* health = hero ? hero->GetComponent<PlayerHealth>() : nullptr;
    if (!health) return;
    // The test for death comes first because zero health is also below full. 60 of 100 gives
    // "hurt", and health at or above playerHealth gives "unhurt".
    const char* outcome = health->realHealth <= 0.0f                  ? "hurt to death"
                          : health->realHealth < health->playerHealth ? "hurt"
                                                                      : "unhurt";
    std::printf("hero: %s, health %.0f of %.0f\n", outcome, health->realHealth,
                health->playerHealth);
}

}  // namespace

int RunHeadless(const CommandLine& line) {
    static constexpr int64_t kDefaultFrames = 600;

    // The device's background work: threads on the desktop; in a browser or under node, a
    // queue that a headless run works off before each tick, so a load is never waited on
    // for ever.
    FrameLoop loop;
    EngineConfig config;
    config.work = loop.work();
    config.assetRoot = line.assetDir;
    config.seed = line.seed;
    config.saveFolder = line.dataDir;
    Engine engine(config);
    std::optional<SoundRecorder> recorder;
    if (!line.recordSound.empty()) {
        recorder.emplace(line.recordSound);
        if (!recorder->ok()) {
            std::fprintf(stderr, "wakeblade: --record-sound: %s cannot be written\n",
                         line.recordSound.string().c_str());
            return 2;
        }
        // A recording runs faster than real time: music is made as it starts, not aside.
        engine.system<AudioSystem>().sounds().SetMakeLongClipsAside(nullptr);
        engine.system<AudioSystem>().AttachDevice(&*recorder);
    }
    // The recorder goes before the engine: the sound system lets go of it first.
    struct Detach {
        Engine& engine;
        bool attached;
        ~Detach() {
            if (!attached) return;
            AudioSystem& audio = engine.system<AudioSystem>();
            std::printf("sound: %lld one-shots began past their first sample\n",
                        static_cast<long long>(audio.mixer().lateStarts()));
            audio.AttachDevice(nullptr);
        }
    } detach{engine, recorder.has_value()};
    if (!OpenStartScene(engine, line)) return 1;
    if (line.autoplay) return RunAutoplay(engine, line);

    // Each scene the run passes through, with the frame it was entered at.
    std::string shown = engine.scenes().currentName();
    std::printf("frame 0: scene %s\n", shown.c_str());
    const int64_t frames = line.frames.value_or(kDefaultFrames);
    FightPilot pilot(engine, engine.system<UiSystem>().headless());
    FightReport fight(engine);
    int64_t ran = 0;
    while (ran < frames && !engine.quitRequested()) {
        if (line.fightPilot) pilot.Drive();
        engine.work().Finish();
        engine.Tick();
        fight.Observe();
        ++ran;
        if (engine.scenes().currentName() == shown) continue;
        shown = engine.scenes().currentName();
        std::printf("frame %lld: scene %s\n", static_cast<long long>(ran), shown.c_str());
    }
    std::printf("scene %s: %lld frames, %.2f s of game time, %zu objects%s\n",
                engine.scenes().currentName().c_str(), static_cast<long long>(ran),
                engine.time().time(), engine.scene().objectCount(),
                engine.quitRequested() ? " (quit)" : "");
    PrintHero(engine);
    if (fight.HasOpponents()) {
        for (const std::string& fightLine : fight.Lines()) std::printf("%s\n", fightLine.c_str());
    }
    return 0;
}

}  // namespace wb
