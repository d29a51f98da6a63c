// The cost of a frame of a fight: N grunts on the shipped template and controller
// patrolling, chasing and crowding a hero on a floor, bodies kept apart.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/QuietEngineConfig.h"
#include "platform/Engine.h"

namespace {

// A throwaway asset folder is built from shipped files plus a generated scene, then an engine
// opens that scene and its ticks are timed. The folder must be complete before the engine exists,
// because the engine's config is made from the returned path. Its name carries the grunt count, so
// each size keeps its own scene, and a repeated run overwrites the files in place.
std::filesystem::path WriteHorde(int grunts) {
    const std::filesystem::path data(WAKEBLADE_ASSET_DIR);
    const auto root =
        std::filesystem::temp_directory_path() / ("wakeblade-horde-" + std::to_string(grunts));
    std::filesystem::create_directories(root / "scenes");
    for (const char* shared : {"layers.json", "sounds.json", "config.json"}) {
        std::filesystem::copy_file(data / shared, root / shared,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (const char* folder : {"templates", "animation"}) {
        std::filesystem::copy(data / folder, root / folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    std::ofstream scene(root / "scenes" / "Horde.json");
    scene << R"({"objects": [
        {"name": "Floor", "components": {"WalkableArea": {"size": [60, 0, 60]}}},
        {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "components": {
            "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
            "PlayerHealth": {"playerHealth": 1000000, "realHealth": 1000000}}},
        {"name": "Post", "position": [20, 0, 20]})";
    for (int i = 0; i < grunts; ++i) {
        // Ten grunts to a row, 2.5 apart: grunt 23 is column 3, row 2, so x is -4.5 and z is -7.
        // The division must stay integral to give whole rows. The leading comma is valid because
        // three fixed objects come first.
        scene << R"(, {"name": "Grunt)" << i << R"(", "template": "Grunt", "position": [)"
              << (i % 10) * 2.5f - 12.0f << ", 0, " << (i / 10) * 2.5f - 12.0f
              << R"(], "components": {"EnemyAI": {"waypoints": ["Post", "Hero"]}}})";
    }
    scene << "]}";
    // The stream closes as it goes out of scope here, so the JSON is flushed before the caller
    // opens it.
    return root;
}

void FrameOfAFight(benchmark::State& state) {
    const int grunts = static_cast<int>(state.range(0));
    const wb::EngineConfig config = bench::QuietEngineConfig(WriteHorde(grunts));
    wb::Engine engine(config);
    if (!engine.scenes().OpenNow("Horde")) {
        state.SkipWithError("the horde scene did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) engine.Tick();  // into the crowd around the hero
    // The fight carries on from one iteration to the next; setup and warm-up stay outside the
    // timing.
    for (auto _ : state) engine.Tick();
    state.counters["grunts"] = grunts;
}

}  // namespace

BENCHMARK(FrameOfAFight)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
