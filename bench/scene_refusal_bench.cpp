#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/AssetCatalog.h"
#include "platform/SceneLoader.h"

// What a large or hostile scene file costs the loader: refusing one whose every object
// has a fault, and checking one whose every object refers to another. Both must grow in
// step with the file (the complexity Google Benchmark fits should read N), never with
// its square.

namespace {

enum class Shape { EveryObjectWrong, EveryObjectReferring };

std::string SceneOf(Shape shape, int64_t objects) {
    std::string text = R"({"objects": [)";
    for (int64_t i = 0; i < objects; ++i) {
        if (i) text += ", ";
        const std::string name = "Coin " + std::to_string(i);
        if (shape == Shape::EveryObjectWrong) {
            text += R"({"name": ")" + name + R"(", "colour": )" + std::to_string(i) + "}";
        } else {
            // Each names the one before it, found through the loader's index of paths.
            const std::string before = "Coin " + std::to_string(i == 0 ? 0 : i - 1);
            text += R"({"name": ")" + name + R"(", "components": {"InstallButton": {)" +
                    R"("pausePanel": ")" + before + R"("}}})";
        }
    }
    return text + "]}";
}

// A data folder holding only the one scene, removed afterwards.
class Folder {
  public:
    Folder(Shape shape, int64_t objects) {
        root_ = std::filesystem::temp_directory_path() /
                ("wakeblade-refusal-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        for (const char* name : {"sounds.json", "music.json"}) {
            std::ofstream(root_ / name) << R"({"sounds": {}})";
        }
        std::ofstream(root_ / "layers.json") << R"({"layers": ["Default", "UI"]})";
        std::ofstream(root_ / "scenes" / "Big.json") << SceneOf(shape, objects);
        catalog_.Load(root_);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const wb::AssetCatalog& catalog() const { return catalog_; }

  private:
    std::filesystem::path root_;
    wb::AssetCatalog catalog_;
};

void Load(benchmark::State& state, Shape shape) {
    Folder folder(shape, state.range(0));
    for (auto _ : state) {
        wb::SceneLoader loader(folder.catalog());
        benchmark::DoNotOptimize(loader.LoadScene("Big"));
    }
    state.SetComplexityN(state.range(0));
}

void RefuseEveryObjectWrong(benchmark::State& state) {
    Load(state, Shape::EveryObjectWrong);
}
void CheckEveryObjectReferring(benchmark::State& state) {
    Load(state, Shape::EveryObjectReferring);
}

BENCHMARK(RefuseEveryObjectWrong)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(CheckEveryObjectReferring)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
