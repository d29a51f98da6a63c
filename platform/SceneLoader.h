#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SceneData.h"

namespace wb {

class AssetCatalog;

// Reads scene and template files into checked definitions. Everything a file says
// is validated before anything is built: unknown components or fields, wrong types,
// dangling paths and missing templates are errors naming the file and JSON path,
// and a file with any error yields no definition at all. Safe to use from a loading
// thread: it only reads the catalog and the component registry.
class SceneLoader {
  public:
    struct SceneResult {
        std::shared_ptr<SceneDef> scene;  // null when there were errors
        std::vector<std::string> errors;
        std::vector<std::string> warnings;  // the scene loads, but something may be amiss
    };
    struct TemplateResult {
        std::shared_ptr<const ObjectDef> definition;
        std::vector<std::string> errors;
    };
    using Progress = std::function<void(float)>;

    explicit SceneLoader(const AssetCatalog& catalog) : catalog_(catalog) {}

    SceneResult LoadScene(const std::string& name, const Progress& progress = {});
    TemplateResult LoadTemplate(const std::string& name);

  private:
    class FileParser;

    void CheckLookups(const SceneDef& scene, std::vector<std::string>& warnings) const;

    // Templates are shared by every scene that uses them; the lock guards the cache.
    TemplateResult LoadTemplateLocked(const std::string& name, std::vector<std::string>& loading);

    const AssetCatalog& catalog_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const ObjectDef>, std::less<>> templates_;
    // How many objects each loaded template is, itself and everything below it.
    std::map<std::string, std::size_t, std::less<>> templateSizes_;
};

}  // namespace wb
