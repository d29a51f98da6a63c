// Checks every scene, template and text of a data folder the way the game loads them, and
// prints each problem as "file: /json/path: what is wrong". A label that shows a text of the
// table must follow the language, so a fixed one is a problem too.
//   check_data [DATA_DIR]

#include <iostream>

#include "game/localisation/LanguagesSystemControl.h"
#include "platform/AssetCatalog.h"
#include "platform/ComponentRegistry.h"
#include "platform/JsonFile.h"
#include "platform/SceneLoader.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/SoundBank.h"
#include "platform/ui/Label.h"

namespace {

// The key whose text, in some language, a label's fixed text is; empty when none is.
std::string TableKeyOf(const wb::TextTable& texts, const std::string& text) {
    for (const wb::TextTable::Entry& entry : texts.entries()) {
        for (const std::string& translated : entry.texts) {
            if (translated == text) return entry.key;
        }
    }
    return {};
}

// A label written with a text of the table but without a LanguagesSystemControl would stay in
// one language whatever the player picks.
void CheckFixedTexts(const wb::TextTable& texts, const std::string& file,
                     const wb::ObjectDef& object, const std::string& parentPath,
                     std::vector<std::string>& errors) {
    const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
    const wb::ComponentType& label = wb::ComponentTypeOf<wb::Label>();
    const wb::ComponentType& localised = wb::ComponentTypeOf<wb::LanguagesSystemControl>();
    bool followsLanguage = false;
    for (const wb::ComponentDef& component : object.components) {
        followsLanguage = followsLanguage || component.type == &localised;
    }
    for (const wb::ComponentDef& component : object.components) {
        if (followsLanguage || component.type != &label) continue;
        for (const wb::FieldAssignment& field : component.fields) {
            const auto* text = std::get_if<std::string>(&field.value.value);
            if (field.field->name != "text" || !text || text->empty()) continue;
            if (const std::string key = TableKeyOf(texts, *text); !key.empty()) {
                errors.push_back(file + ": " + path + ": the fixed text \"" + *text +
                                 "\" is the text table's \"" + key +
                                 "\"; give the label a LanguagesSystemControl with that textKey");
            }
        }
    }
    for (const wb::ObjectDef& child : object.children) {
        // What a placed template holds is checked once, with the template itself.
        if (!child.templateRoot) CheckFixedTexts(texts, file, child, path, errors);
    }
}

}  // namespace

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
        wb::SceneLoader::SceneResult loaded = loader.LoadScene(scene);
        for (std::string& error : loaded.errors) errors.push_back(std::move(error));
        // A scene that loads without a path its components look up is broken in play.
        for (std::string& warning : loaded.warnings) errors.push_back(std::move(warning));
        if (!loaded.scene) continue;
        for (const wb::ObjectDef& sceneRoot : loaded.scene->roots) {
            if (!sceneRoot.templateRoot) {
                CheckFixedTexts(catalog.texts(), loaded.scene->file, sceneRoot, "", errors);
            }
        }
    }
    for (const std::string& name : catalog.templates()) {
        wb::SceneLoader::TemplateResult loaded = loader.LoadTemplate(name);
        for (std::string& error : loaded.errors) errors.push_back(std::move(error));
        if (!loaded.definition) continue;
        CheckFixedTexts(catalog.texts(), catalog.DisplayName(catalog.TemplatePath(name)),
                        *loaded.definition, "", errors);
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
              << " templates, " << catalog.texts().entries().size() << " texts: "
              << (errors.empty() ? "all good" : std::to_string(errors.size()) + " problems")
              << '\n';
    return errors.empty() ? 0 : 1;
}
