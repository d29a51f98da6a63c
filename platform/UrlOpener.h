#pragma once

#include <string>
#include <vector>

namespace wb {

// Opens a web address in the user's browser. The game can only open addresses from
// data/config.json (see Engine::OpenConfiguredAddress), never one it was handed.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& address) = 0;
};

// Headless: remembers what it was asked to open.
class RecordingUrlOpener final : public UrlOpener {
  public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

}  // namespace wb
