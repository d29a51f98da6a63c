#pragma once

#include <filesystem>
#include <string>

namespace wb {

struct StoreListing {
    bool ok = true;
    std::string text;
};

// A developer's view of the saved game in `folder`: every key of its stores (the sealed
// progress, the settings, the window's) with its type and value, the sealed one opened
// with that installation's key. Only
// reads: nothing is moved, created or repaired, even when a file is damaged.
class StoreInspector {
  public:
    static StoreListing Inspect(const std::filesystem::path& folder);

  private:
    static bool ListSealed(const std::filesystem::path& folder, std::string& text);
    static bool ListPlain(const std::filesystem::path& file, std::string& text);
};

}  // namespace wb
