#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/FightPilot.h"
#include "app/FightReport.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/UiSystem.h"

namespace wb {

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
    FightPilot pilot(engine, engine.system<UiSystem>().headless());
    FightReport fight(engine);
    int64_t ran = 0;
    while (ran < frames && !engine.quitRequested()) {
        if (line.autoplay) pilot.Drive();
        engine.Tick();
        fight.Observe();
        ++ran;
    }
    std::printf("scene %s: %lld frames, %.2f s of game time, %zu objects%s\n",
                engine.scenes().currentName().c_str(), static_cast<long long>(ran),
                engine.time().time(), engine.scene().objectCount(),
                engine.quitRequested() ? " (quit)" : "");
    if (fight.HasOpponents()) {
        for (const std::string& fightLine : fight.Lines()) std::printf("%s\n", fightLine.c_str());
    }
    return 0;
}

}  // namespace wb
