// The cost of a frame of the engine itself: starting, per-frame callbacks, routines and
// the physics step, in a scene of N moving objects with colliders.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/QuietEngineConfig.h"
#include "platform/Engine.h"
#include "platform/world/Collider.h"

namespace {

// Bodies that move every frame are laid out in a generated scene, and whole engine ticks over them
// are timed. The scene text attaches Drifter by its name, so that string and the registered class
// must stay in step. The scene file is written before the engine is constructed, and nothing is
// rebuilt between timed ticks.
class Drifter final : public wb::Component {
  public:
    void OnFrame() override {
        transform().Translate({0.0f, 0.0f, engine().time().deltaTime()});
        // Past z 20 a body restarts at -20 with its x kept, so it never stops moving however many
        // iterations run.
        if (transform().position().z > 20.0f)
            transform().SetPosition({transform().position().x, 0.0f, -20.0f});
    }
};

}  // namespace

WB_COMPONENT(Drifter) {}

namespace {

std::filesystem::path WriteCrowd(int objects) {
    const auto root =
        std::filesystem::temp_directory_path() / ("wakeblade-bench-" + std::to_string(objects));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::copy_file(std::filesystem::path(WAKEBLADE_ASSET_DIR) / "layers.json",
                               root / "layers.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream scene(root / "scenes" / "Crowd.json");
    scene << R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        // Rows of 25, two units apart: body 57 is column 7, row 2, so x is 14 and z is -16. Only
        // body 0 goes without a leading comma.
        scene << (i ? "," : "") << R"({"name": "Body)" << i
              << R"(", "layer": "Enemy", "position": [)" << (i % 25) * 2 << ", 0, "
              << (i / 25) * 2 - 20 << R"(], "components": {"Drifter": {},
              "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8}}})";
    }
    // This comma needs at least one body before it; the smallest argument is 100.
    scene
        << R"(, {"name": "Exit", "components": {"Collider": {"size": [4, 2, 4], "isTrigger": true}}}]})";
    return root;
}

void FrameOfMovingObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const wb::EngineConfig config = bench::QuietEngineConfig(WriteCrowd(objects));
    wb::Engine engine(config);
    if (!engine.scenes().OpenNow("Crowd")) {
        state.SkipWithError("the crowd scene did not load");
        return;
    }
    // No tick runs before the loop, so the scene's first one is timed too.
    for (auto _ : state) engine.Tick();
    state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(FrameOfMovingObjects)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
