/*
 * Opens an https address in a new browser tab and refuses anything else with a warning on stderr.
 */
#include "frontend/window/SystemUrlOpener.h"

#include <emscripten.h>

#include <cstdio>

namespace wb {
namespace {

EM_JS(void, OpenInNewTab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

}  // namespace

void SystemUrlOpener::Open(const std::string& address) {
    // Searching back from position 0 matches only a prefix, case-sensitively.
    if (address.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "warning: not opening \"%s\": only https addresses are opened\n",
                     address.c_str());
        return;
    }
    OpenInNewTab(address.c_str());
}

}  // namespace wb
