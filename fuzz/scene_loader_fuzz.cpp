// The scene and template loader on any bytes a data file may hold, next to the shipped
// data (so references to its templates, layers and sounds resolve). The first byte
// chooses: odd, the rest is a template; even, a scene.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/AssetCatalog.h"
#include "platform/SceneLoader.h"

namespace {

constexpr const char* kName = "FuzzInput";

struct FuzzData {
    std::filesystem::path root;
    wb::AssetCatalog catalog;
};

FuzzData* data = nullptr;

void Write(const std::filesystem::path& file, const char* bytes, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data = new FuzzData;
    data->root = std::filesystem::temp_directory_path() /
                 ("wakeblade-fuzz-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data->root);
    std::filesystem::copy(WAKEBLADE_ASSET_DIR, data->root,
                          std::filesystem::copy_options::recursive);
    Write(data->root / "scenes" / (std::string(kName) + ".json"), "{}", 2);
    Write(data->root / "templates" / (std::string(kName) + ".json"), "{}", 2);
    for (const std::string& error : data->catalog.Load(data->root)) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    std::atexit([] { std::filesystem::remove_all(data->root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const bool isTemplate = (bytes[0] & 1) != 0;
    const std::filesystem::path file =
        data->root / (isTemplate ? "templates" : "scenes") / (std::string(kName) + ".json");
    Write(file, reinterpret_cast<const char*>(bytes) + 1, size - 1);
    // A fresh loader each time: its template cache would hide the file's changes.
    wb::SceneLoader loader(data->catalog);
    bool refused = false;
    bool silent = false;
    if (isTemplate) {
        wb::SceneLoader::TemplateResult result = loader.LoadTemplate(kName);
        refused = !result.definition;
        silent = refused && result.errors.empty();
    } else {
        wb::SceneLoader::SceneResult result = loader.LoadScene(kName);
        refused = !result.scene;
        silent = refused && result.errors.empty();
    }
    // A broken file is always refused with a message naming what is wrong.
    if (silent) {
        std::fprintf(stderr, "a data file was refused without an error\n");
        std::abort();
    }
    return 0;
}
