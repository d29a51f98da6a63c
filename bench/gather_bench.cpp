// Gathering a frame of the first level for drawing, without a GPU: its meshes, lights and
// widgets sorted into passes, and the lines of sight that find what stands between the
// camera and the hero.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "bench/QuietEngineConfig.h"
#include "frontend/render/RenderList.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

void GatherLevel(benchmark::State& state) {
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / "wakeblade-gather-bench";
    const wb::EngineConfig config = bench::QuietEngineConfig(WAKEBLADE_ASSET_DIR, saves);
    auto engine = std::make_unique<wb::Engine>(config);
    if (!engine->scenes().OpenNow("MapStart")) {
        state.SkipWithError("the MapStart scene does not load");
        return;
    }
    engine->Tick();
    wb::RenderList list;
    double seconds = 0.0;
    for (auto _ : state) {
        list.Gather(engine->scene(), 16.0f / 9.0f, seconds);
        seconds += 1.0 / 60.0;
    }
    state.counters["meshes"] = static_cast<double>(list.meshCount());
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}

}  // namespace

BENCHMARK(GatherLevel)->Unit(benchmark::kMicrosecond);
