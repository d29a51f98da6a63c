// Checks every scene and template of a data folder the way the game loads them, and
// prints each problem as "file: /json/path: what is wrong".
//   check_data [DATA_DIR]

#include <iostream>

#include "platform/AssetCatalog.h"
#include "platform/JsonFile.h"
#include "platform/SceneLoader.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/SoundBank.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : WAKEBLADE_ASSET_DIR;
    wb::AssetCatalog catalog;
    std::vector<std::string> errors = catalog.Load(root);
    wb::SoundBank sounds;
    for (const char* file : wb::AssetCatalog::kSoundFiles) {
        for (std::string& error : sounds.AddFile(root / file, std::string("data/") + file)) {
            errors.push_back(std::move(error));
        }
    }
    wb::SceneLoader loader(catalog);
    for (const std::string& scene : catalog.scenes()) {
        wb::SceneLoader::SceneResult result = loader.LoadScene(scene);
        for (std::string& error : result.errors) errors.push_back(std::move(error));
        // A scene that loads without a path its components look up is broken in play.
        for (std::string& warning : result.warnings) errors.push_back(std::move(warning));
    }
    for (const std::string& name : catalog.templates()) {
        for (std::string& error : loader.LoadTemplate(name).errors)
            errors.push_back(std::move(error));
    }
    // Controllers and clip files are read when first played; check them all here. A clip
    // file (for a ClipAnimation, such as a gate's) names its default clip.
    wb::AnimationLibrary animations(catalog);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root / "animation", ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        std::string readError;
        const auto json = wb::ReadJsonFile(entry.path(), readError);
        const bool clipFile = json && json->is_object() && json->contains("defaultClip");
        const auto& found =
            clipFile ? animations.Clips(name).errors : animations.Controller(name).errors;
        for (const std::string& error : found) errors.push_back(error);
    }
    for (const std::string& error : errors) std::cerr << error << '\n';
    std::cout << catalog.scenes().size() << " scenes, " << catalog.templates().size()
              << " templates: "
              << (errors.empty() ? "all good" : std::to_string(errors.size()) + " problems")
              << '\n';
    return errors.empty() ? 0 : 1;
}
