#pragma once

#include "platform/UrlOpener.h"

namespace wb {

// Opens an https address in the desktop's browser through xdg-open, started directly
// (no shell), so nothing in the address can become a command.
class SystemUrlOpener final : public UrlOpener {
  public:
    void Open(const std::string& address) override;
};

}  // namespace wb
