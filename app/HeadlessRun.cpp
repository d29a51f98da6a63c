#include "app/HeadlessRun.h"

#include <cstdio>

#include "game/core/Tags.h"
#include "game/player/PlayerHealth.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace wb {

namespace {

// How the hero came out of the run, for a glance at what happened in the scene.
void PrintHero(Engine& engine) {
    GameObject* hero = engine.FindWithTag(Tags::player);
    const PlayerHealth* health = hero ? hero->GetComponent<PlayerHealth>() : nullptr;
    if (!health) return;
    const char* outcome = health->realHealth <= 0.0f                  ? "hurt to death"
                          : health->realHealth < health->playerHealth ? "hurt"
                                                                      : "unhurt";
    std::printf("hero: %s, health %.0f of %.0f\n", outcome, health->realHealth,
                health->playerHealth);
}

}  // namespace

int RunHeadless(const CommandLine& line) {
    static constexpr const char* kDefaultScene = "Showcase";
    static constexpr int64_t kDefaultFrames = 600;

    EngineConfig config;
    config.assetRoot = line.assetDir;
    config.seed = line.seed;
    config.saveFolder = line.dataDir;
    Engine engine(config);
    const std::string scene = line.scene.empty() ? kDefaultScene : line.scene;
    if (!engine.scenes().OpenNow(scene)) return 1;

    const int64_t frames = line.frames.value_or(kDefaultFrames);
    int64_t ran = 0;
    while (ran < frames && !engine.quitRequested()) {
        engine.Tick();
        ++ran;
    }
    std::printf("scene %s: %lld frames, %.2f s of game time, %zu objects%s\n",
                engine.scenes().currentName().c_str(), static_cast<long long>(ran),
                engine.time().time(), engine.scene().objectCount(),
                engine.quitRequested() ? " (quit)" : "");
    PrintHero(engine);
    return 0;
}

}  // namespace wb
