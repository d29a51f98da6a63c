// Whole frames of the first level, drawn offscreen at 1280×720: one tick of the engine,
// the scene in 3D with the health bars standing in it, the HUD and the rest of the 2D
// layer, waiting until the GPU is done. Reports the median and the 99th percentile of the
// frame times, for the room as it is and with ten times the objects (copies of its
// characters, each grunt with its bar, torches and pickups spread over the floor). Also
// gathering alone, for the first level: sorting its meshes into passes and finding what
// stands between the camera and the hero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RenderList.h"
#include "frontend/window/Window.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 30;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// Adds copies of the room's movable things in a grid over the floor until the scene holds
// `factor` times the objects it started with.
void Crowd(wb::Engine& engine, int factor) {
    const std::size_t wanted = engine.scene().objectCount() * static_cast<std::size_t>(factor);
    const char* const names[] = {"Hero",         "Grunt",       "ShowcaseTorch",
                                 "ShowcaseCoin", "ShowcaseKey", "ShowcaseStone"};
    std::vector<wb::TemplateRef> templates;
    for (const char* name : names) {
        templates.push_back({engine.scenes().loader().LoadTemplate(name).definition, name});
    }
    for (int i = 0; engine.scene().objectCount() < wanted; ++i) {
        const float x = -6.0f + static_cast<float>(i % 13);
        const float z = -6.0f + static_cast<float>((i / 13) % 13);
        engine.Instantiate(templates[static_cast<std::size_t>(i) % templates.size()], {x, 0.0f, z},
                           wb::EulerDegrees({0.0f, 37.0f * static_cast<float>(i), 0.0f}));
    }
}

// The game's data with its saves in `saves`, the scene open; none (and the benchmark
// skipped) when the scene does not load.
std::unique_ptr<wb::Engine> OpenScene(benchmark::State& state, const std::string& scene,
                                      const std::filesystem::path& saves) {
    wb::EngineConfig config;
    config.assetRoot = WAKEBLADE_ASSET_DIR;
    config.saveFolder = saves;
    config.echoConsole = false;
    auto engine = std::make_unique<wb::Engine>(config);
    if (!engine->scenes().OpenNow(scene)) {
        state.SkipWithError(("the " + scene + " scene does not load").c_str());
        return nullptr;
    }
    return engine;
}

void Frames(benchmark::State& state, int factor) {
    std::string error;
    wb::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::unique_ptr<wb::Window> window = wb::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / "wakeblade-frame-bench";
    std::unique_ptr<wb::Engine> engineOwned = OpenScene(state, "MapStart", saves);
    if (!engineOwned) return;
    wb::Engine& engine = *engineOwned;
    Crowd(engine, factor);
    wb::FrameRenderer frame;

    auto drawFrame = [&] {
        engine.Tick();
        frame.Draw(engine.scene(), kWidth, kHeight, engine.time().realtime(), {});
        window->WaitForDrawing();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) drawFrame();

    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawFrame();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(took.count());
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
    state.counters["meshes"] = frame.list().meshCount();
    state.counters["world_widgets"] = static_cast<double>(frame.list().worldWidgets().size());
    state.counters["draw_calls"] = frame.drawCalls();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}

// Gathering needs no GPU: the level's meshes, lights and widgets sorted for drawing, and
// every solid mesh tested against the lines of sight to the hero.
void GatherLevel(benchmark::State& state) {
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / "wakeblade-gather-bench";
    std::unique_ptr<wb::Engine> engine = OpenScene(state, "MapStart", saves);
    if (!engine) return;
    engine->Tick();
    wb::RenderList list;
    double seconds = 0.0;
    for (auto _ : state) {
        list.Gather(engine->scene(), 16.0f / 9.0f, seconds);
        seconds += 1.0 / 60.0;
    }
    state.counters["meshes"] = list.meshCount();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}

}  // namespace

BENCHMARK(GatherLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, first_level, 1)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frames, first_level_x10, 10)->Iterations(300)->Unit(benchmark::kMillisecond);
