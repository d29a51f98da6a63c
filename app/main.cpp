#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"
#include "platform/ComponentRegistry.h"
#include "platform/save/SaveFolder.h"
#include "platform/save/StoreInspector.h"

namespace {

void ListComponents() {
    for (const wb::ComponentType* type : wb::ComponentRegistry::Instance().All()) {
        std::string line = type->name();
        for (const wb::FieldDescriptor& field : type->fields()) {
            line += std::string(" ") + field.name + ":" + wb::FieldKindName(field.kind) +
                    (field.isList ? "[]" : "");
        }
        std::cout << line << '\n';
    }
}

// For a developer, or a player filing a bug: what the saved game holds, decrypted
// with this installation's key.
int ShowSaves(const std::string& dataDir) {
    std::string error;
    // Only reads: a read-only folder is fine, and nothing is created.
    auto folder = wb::SaveFolder::ResolveToRead(dataDir, error);
    if (!folder) {
        std::cerr << "wakeblade: " << error << '\n';
        return 1;
    }
    const wb::StoreListing listing = wb::StoreInspector::Inspect(*folder);
    std::cout << listing.text;
    return listing.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = wb::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "wakeblade: " << error << '\n';
        return 2;
    }
    if (line->help) {
        std::cout << wb::UsageText();
        return 0;
    }
    if (line->listComponents) {
        ListComponents();
        return 0;
    }
    if (line->showSaves) return ShowSaves(line->dataDir);
    if (line->assetDir.empty()) line->assetDir = WAKEBLADE_ASSET_DIR;
    if (!line->headless) return wb::RunWindow(*line);
    if (!line->screenshot.empty()) {
        std::cerr << "wakeblade: --screenshot needs the window; leave out --headless\n";
        return 2;
    }
    return wb::RunHeadless(*line);
}
