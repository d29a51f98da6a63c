#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "platform/ComponentRegistry.h"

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
    if (line->assetDir.empty()) line->assetDir = WAKEBLADE_ASSET_DIR;
    if (!line->headless) {
        std::cerr << "wakeblade: the window build is not there yet; running headless\n";
    }
    return wb::RunHeadless(*line);
}
