// The cost of labels that follow the language: every frame each one reads the stored choice,
// hands it to the toolkit and writes its text. A frame of N such labels (a menu has a few
// dozen), in the language stored, keyed across the whole shipped table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/QuietEngineConfig.h"
#include "platform/Engine.h"
#include "platform/SavedGame.h"

namespace {

std::filesystem::path WriteMenu(int labels) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("wakeblade-texts-bench-" + std::to_string(labels));
    std::filesystem::create_directories(root / "scenes");
    for (const char* shared : {"layers.json", "texts.json"}) {
        std::filesystem::copy_file(std::filesystem::path(WAKEBLADE_ASSET_DIR) / shared,
                                   root / shared,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    wb::AssetCatalog catalog;
    catalog.Load(root);
    const auto& entries = catalog.texts().entries();
    std::ofstream scene(root / "scenes" / "Menu.json");
    scene << R"({"objects": [{"name": "UI Root", "children": [)";
    for (int i = 0; i < labels; ++i) {
        const std::string& key = entries[static_cast<std::size_t>(i) % entries.size()].key;
        scene << (i ? "," : "") << R"({"name": "Label)" << i
              << R"(", "components": {"UiRect": {}, "Label": {},
              "LanguagesSystemControl": {"textKey": ")"
              << key << R"("}}})";
    }
    scene << "]}]}";
    return root;
}

void FrameOfLocalisedLabels(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    const wb::EngineConfig config = bench::QuietEngineConfig(WriteMenu(labels));
    wb::Engine engine(config);
    engine.system<wb::SavedGame>().plain().SetString("Language", "Türkçe");
    if (!engine.scenes().OpenNow("Menu")) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    for (auto _ : state) engine.Tick();
    state.counters["labels"] = labels;
}

}  // namespace

BENCHMARK(FrameOfLocalisedLabels)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);
