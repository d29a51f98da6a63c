#include <filesystem>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "bench/ShippedLevels.h"
#include "platform/Engine.h"

// The shipped levels, headless: how long a level takes to open (read, expand its map,
// check, build the navigation mesh and the objects) and what one frame of it costs.

namespace {

using bench::HeadlessGame;
using bench::kLevels;

void OpenLevel(benchmark::State& state, const char* level) {
    HeadlessGame game;
    for (auto _ : state) {
        if (!game.engine->scenes().OpenNow(level)) state.SkipWithError("the level did not open");
        game.engine->Tick();  // the navigation mesh is made for the first frame that needs it
    }
    state.counters["objects"] = static_cast<double>(game.engine->scene().objectCount());
}

void LevelFrame(benchmark::State& state, const char* level) {
    HeadlessGame game;
    if (!game.engine->scenes().OpenNow(level)) state.SkipWithError("the level did not open");
    game.engine->Tick();
    for (auto _ : state) game.engine->Tick();
}

const bool registered = [] {
    for (const char* level : kLevels) {
        benchmark::RegisterBenchmark((std::string("OpenLevel/") + level).c_str(), OpenLevel, level)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("LevelFrame/") + level).c_str(), LevelFrame,
                                     level)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
