// What synthesising costs: a footstep (made on its first play, within a frame) and a
// level's music (made aside when it first plays: how long the level is silent at its start);
// and what mixing costs the sound card's thread: one 1024-frame block (23 ms of sound) of a
// busy fight, the music and sixteen effects through the buses, the reverb and the limiter.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/audio/Mixer.h"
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

void MixBusyBlock(benchmark::State& state) {
    static wb::SoundBank bank = [] {
        wb::SoundBank loaded;
        for (const char* file : wb::AssetCatalog::kSoundFiles) {
            loaded.AddFile(std::filesystem::path(WAKEBLADE_ASSET_DIR) / file, file);
        }
        return loaded;
    }();
    std::vector<wb::Voice> voices;
    voices.push_back({1, bank.Clip("MusicScene2"), 0, 1.0f, true, 0.0f, 1.0f, wb::Bus::Music});
    const char* effects[] = {"SwordSlash1", "Hit1", "Footstep1", "SkillCast1"};
    for (uint64_t i = 0; i < 16; ++i) {
        voices.push_back({i + 2, bank.Clip(effects[i % 4]), 0, 0.7f, true,
                          static_cast<float>(i % 5) * 0.3f - 0.6f,
                          1.0f + 0.01f * static_cast<float>(i)});
    }
    wb::Mixer mixer;
    mixer.SetReverb(0.25f, 1.1f);
    mixer.Publish(voices);
    std::vector<float> out(1024 * wb::Mixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["block_ms_of_sound"] = 1024.0 / 44.1;
}

}  // namespace

BENCHMARK(MixBusyBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Synthesise, Footstep, std::string("Footstep1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Synthesise, SwordSlash, std::string("SwordSlash1"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Synthesise, MusicScene2, std::string("MusicScene2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, MusicCreatureLair, std::string("MusicCreatureLair"))
    ->Unit(benchmark::kMillisecond);
