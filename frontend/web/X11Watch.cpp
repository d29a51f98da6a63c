#include "frontend/window/X11Watch.h"

#include <SDL.h>

namespace wb {

// A page has no X server: the canvas is never destroyed from outside.
X11Watch::X11Watch(SDL_Window*) {}
X11Watch::~X11Watch() = default;

bool X11Watch::PumpEvents() {
    SDL_PumpEvents();
    return true;
}

bool X11Watch::windowLost() const {
    return false;
}

}  // namespace wb
