/*
 * Turns the command line into one action and its exit status. Requests for help, the version, the
 * component list and the saves are answered first, so they work with no game data at hand. After
 * that the asset folder is found or checked, because the text listing, the window run and the
 * headless run all read it from the same parsed line. Status 2 means the command line cannot be
 * used as given, 1 means data is missing or a listing had errors.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"
#include "platform/AssetCatalog.h"
#include "platform/ComponentRegistry.h"
#include "platform/save/SaveFolder.h"
#include "platform/save/StoreInspector.h"
#include "platform/ui/TextTable.h"

namespace {

// One line per registered type: its name, then a " field:kind" pair for each field, with [] after
// the kind of a list.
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

// For a translator or a designer: every key of the text table with its text in each
// language, as the labels show them.
int ListTexts(const std::filesystem::path& assetDir) {
    wb::TextTable table;
    std::vector<std::string> errors = table.LoadFile(assetDir / "texts.json", "texts.json");
    // Taken before the second file is added, this count splits the entries. With 40 texts here and
    // 12 more later, print(0, 40) shows the first group and print(40, 52) the second, which relies
    // on AddFile appending.
    const std::size_t tableTexts = table.entries().size();
    // Having no such file is not an error: the second heading still prints, followed by "0 screen
    // texts".
    if (const auto screens = assetDir / wb::AssetCatalog::kInterfaceTextsFile;
        std::filesystem::exists(screens)) {
        for (std::string& error : table.AddFile(screens, wb::AssetCatalog::kInterfaceTextsFile)) {
            errors.push_back(std::move(error));
        }
    }
    for (const std::string& error : errors) std::cerr << "wakeblade: " << error << '\n';
    // Columns line up by letters, not bytes: "Türkçe" is six wide.
    auto letters = [](const std::string& utf8) {
        // A UTF-8 letter has one lead byte, and every further byte has the form 10xxxxxx. "ü" is
        // C3 BC: C3 masks to C0 and counts, BC masks to 80 and does not.
        return static_cast<std::size_t>(
            std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    std::size_t widest = 0;
    for (const std::string& language : table.languages()) {
        widest = std::max(widest, letters(language));
    }
    auto print = [&](std::size_t from, std::size_t to) {
        for (std::size_t e = from; e < to; ++e) {
            const wb::TextTable::Entry& entry = table.entries()[e];
            std::cout << entry.key << '\n';
            // Texts pair with languages by position, so both lists must keep the same order.
            for (std::size_t i = 0; i < entry.texts.size(); ++i) {
                const std::string& language = table.languages()[i];
                // The width cannot go below zero, since widest is the maximum over these same
                // names. Next to a seven-letter name, "Türkçe" gets 7 - 6 + 1 = 2 spaces.
                std::cout << "  " << language << ':'
                          << std::string(widest - letters(language) + 1, ' ') << entry.texts[i]
                          << '\n';
            }
        }
    };
    print(0, tableTexts);
    std::cout << tableTexts << " texts\n\nThe screens' own texts ("
              << wb::AssetCatalog::kInterfaceTextsFile << "):\n";
    print(tableTexts, table.entries().size());
    std::cout << table.entries().size() - tableTexts << " screen texts\n";
    // Errors do not stop the listing; they only turn the status into 1.
    return errors.empty() ? 0 : 1;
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
    // Printed even when the listing is not ok, so whatever could be read is still shown.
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
    if (line->version) {
        // The macro must be a string literal, as it is joined to its neighbours at compile time.
        std::cout << "wakeblade " WAKEBLADE_VERSION "\n";
        return 0;
    }
    if (line->listComponents) {
        ListComponents();
        return 0;
    }
    if (line->showSaves) return ShowSaves(line->dataDir);
    if (line->assetDir.empty()) {
        auto found = wb::AssetLocator::Find(
            wb::AssetLocator::Places(wb::AssetLocator::ProgramFile(argv[0])), error);
        if (!found) {
            std::cerr << "wakeblade: " << error << '\n';
            return 1;
        }
        // Stored back into the line, so the runs below need not know whether the folder was given
        // or found.
        line->assetDir = found->string();
    } else if (!wb::AssetLocator::HoldsGameData(line->assetDir)) {
        std::cerr << "wakeblade: --assets " << line->assetDir
                  << ": no game data there (a folder with scenes/ and texts.json)\n";
        return 1;
    }
    if (line->listTexts) return ListTexts(line->assetDir);
    if (!line->headless) return wb::RunWindow(*line);
    // Only a headless run gets this far.
    if (!line->screenshot.empty()) {
        std::cerr << "wakeblade: --screenshot needs the window; leave out --headless\n";
        return 2;
    }
    return wb::RunHeadless(*line);
}
