/*
 * Shows an https address in the user's browser by running xdg-open as a child process and waiting
 * for it to exit. Failures are printed to stderr; the caller is told nothing.
 */
#include "frontend/window/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace wb {

void SystemUrlOpener::Open(const std::string& address) {
    if (address.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "warning: not opening \"%s\": only https addresses are opened\n",
                     address.c_str());
        return;
    }
    // The argument list needs writable char arrays, hence the copies. The literal's range includes
    // its terminating null; the address has to have one added.
    std::vector<char> program(std::begin("xdg-open"), std::end("xdg-open"));
    std::vector<char> argument(address.begin(), address.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.data(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (failed != 0) {
        std::fprintf(stderr, "warning: could not start xdg-open to show %s: %s\n", address.c_str(),
                     std::strerror(failed));
        return;
    }
    // xdg-open hands the address to the browser and exits at once; reap it.
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace wb
