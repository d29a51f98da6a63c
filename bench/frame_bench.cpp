// Whole frames drawn offscreen at 1280×720: one tick of the engine, the scene in 3D with
// the health bars standing in it, the HUD and the rest of the 2D layer, waiting until the
// GPU is done. Prints the median and the 99th percentile of the frame times as rows of
// bench/run's table, for the largest shipped level, the first level, and the first level
// with ten times its objects (copies of its characters, torches and pickups over the floor).
//
//   frame_bench [FRAMES] [--screenshots DIR] [--only largest|MapStart|crowded]
//
// FRAMES defaults to 300. With --screenshots, each case's last frame is written to DIR as a
// PNG named after the case, so a change to the renderer can be looked at as well as timed.
// --only measures one case, for comparing a change before and after within a minute.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/QuietEngineConfig.h"
#include "bench/ShippedLevels.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/Screenshot.h"
#include "frontend/window/Window.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 30;

// CPU time of every thread of the process: the work a frame takes, whatever share of the
// cores the machine leaves it.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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

struct Frames {
    double median = 0.0;
    double p99 = 0.0;
    double cpuPerFrame = 0.0;         // every thread's, llvmpipe's drawing ones above all
    double mainThreadPerFrame = 0.0;  // the tick, the render list, llvmpipe's vertices and binning
    std::size_t objects = 0;
    int drawCalls = 0;
    std::string error;
};

Frames Measure(const char* sceneName, int factor, int frames,
               const std::filesystem::path& screenshot) {
    Frames result;
    wb::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::unique_ptr<wb::Window> window = wb::Window::Open(options, result.error);
    if (!window) return result;
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / "wakeblade-frame-bench";
    const wb::EngineConfig config = bench::QuietEngineConfig(WAKEBLADE_ASSET_DIR, saves);
    wb::Engine engine(config);
    if (!engine.scenes().OpenNow(sceneName)) {
        result.error = std::string("the ") + sceneName + " scene does not load";
        return result;
    }
    if (factor > 1) Crowd(engine, factor);
    wb::FrameRenderer frame;

    auto drawFrame = [&] {
        engine.Tick();
        frame.Draw(engine.scene(), kWidth, kHeight, engine.time().realtime(), {});
        window->WaitForDrawing();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) drawFrame();

    std::vector<double> milliseconds;
    const double cpuBefore = ProcessCpuMilliseconds();
    const double mainBefore = bench::ThreadCpuMicroseconds();
    for (int i = 0; i < frames; ++i) {
        const double started = bench::WallMilliseconds();
        drawFrame();
        milliseconds.push_back(bench::WallMilliseconds() - started);
    }
    result.cpuPerFrame = (ProcessCpuMilliseconds() - cpuBefore) / frames;
    result.mainThreadPerFrame = (bench::ThreadCpuMicroseconds() - mainBefore) / 1e3 / frames;
    result.median = bench::Median(milliseconds);
    result.p99 = bench::Percentile(milliseconds, 0.99);
    result.objects = engine.scene().objectCount();
    result.drawCalls = frame.drawCalls();
    if (!screenshot.empty()) {
        // The last frame is still in the back buffer: nothing has been presented.
        std::string error;
        if (!wb::Screenshot::SavePng(wb::Screenshot::Capture(kWidth, kHeight), screenshot, error)) {
            std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return result;
}

// A stress case has no goal of its own: its row says how far it is from 60 frames a second.
void Report(const std::string& what, const Frames& frames, bool stress = false) {
    if (!frames.error.empty()) {
        bench::Row("window 1280×720: " + what, frames.error, "median ≤ 16.7 ms, p99 ≤ 25 ms",
                   false);
        return;
    }
    const std::string detail =
        " (" + std::to_string(frames.objects) + " objects, " + std::to_string(frames.drawCalls) +
        " draw calls, " + bench::Fixed(frames.cpuPerFrame, 1) + " ms CPU a frame, " +
        bench::Fixed(frames.mainThreadPerFrame, 1) + " ms of it on the main thread)";
    const std::string figure = "window 1280×720: " + what + detail + ", median / p99";
    const std::string measured =
        bench::Fixed(frames.median, 1) + " / " + bench::Fixed(frames.p99, 1) + " ms";
    const bool at60 = frames.median <= 16.7 && frames.p99 <= 25.0;
    if (stress) {
        const std::string fps = bench::Fixed(1000.0 / std::max(frames.median, 1e-3), 0);
        bench::RowInWords(
            figure, measured, "none (60 fps: ≤ 16.7 / ≤ 25 ms)",
            (at60 ? "at 60 fps" : "stress case, ") + std::string(at60 ? "" : fps + " fps"));
        return;
    }
    bench::Row(figure, measured, "≤ 16.7 / ≤ 25 ms", at60);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::filesystem::path screenshots;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--screenshots" && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (argument == "--only" && i + 1 < argc) {
            only = argv[++i];
            if (only != "largest" && only != "MapStart" && only != "crowded") {
                std::fprintf(stderr, "frame_bench: --only takes largest, MapStart or crowded\n");
                return 2;
            }
        } else {
            frames = std::max(10, std::atoi(argument.c_str()));
        }
    }
    const auto shot = [&](const std::string& name) {
        return screenshots.empty() ? std::filesystem::path() : screenshots / (name + ".png");
    };
    const auto wanted = [&](const char* name) { return only.empty() || only == name; };
    const std::string largest = bench::LargestLevel().name;
    if (!largest.empty() && wanted("largest")) {
        Report(largest, Measure(largest.c_str(), 1, frames, shot(largest)));
    }
    if (largest != "MapStart" && wanted("MapStart")) {
        Report("MapStart", Measure("MapStart", 1, frames, shot("MapStart")));
    }
    if (wanted("crowded")) {
        Report("MapStart with ten times its objects, a stress case",
               Measure("MapStart", 10, frames, shot("MapStart-crowded")), true);
    }
    return 0;
}
