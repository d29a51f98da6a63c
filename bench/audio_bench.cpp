// What synthesising costs: a footstep (made on its first play, within a frame) and a
// level's music (made aside when it first plays: how long the level is silent at its start).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/AssetCatalog.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynthesizer.h"

namespace {

const wb::SoundBank& Shipped() {
    static const wb::SoundBank bank = [] {
        wb::SoundBank loaded;
        for (const char* file : wb::AssetCatalog::kSoundFiles) {
            loaded.AddFile(std::filesystem::path(WAKEBLADE_ASSET_DIR) / file, file);
        }
        return loaded;
    }();
    return bank;
}

void Synthesise(benchmark::State& state, const std::string& name) {
    const wb::SoundDefinition* sound = Shipped().Definition(name);
    if (!sound) {
        state.SkipWithError(("no sound " + name).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(wb::SoundSynthesizer::Render(*sound));
    state.counters["seconds_of_sound"] = sound->length;
}

}  // namespace

BENCHMARK_CAPTURE(Synthesise, Footstep, std::string("Footstep1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Synthesise, SwordSlash, std::string("SwordSlash1"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Synthesise, MusicScene2, std::string("MusicScene2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, MusicCreatureLair, std::string("MusicCreatureLair"))
    ->Unit(benchmark::kMillisecond);
