#pragma once

#include "app/CommandLine.h"

namespace wb {

// The window build's exit status when it cannot open a window (no display, no OpenGL 3.3).
inline constexpr int kExitNoWindow = 3;

// Plays a scene in a window: the fixed 1/60 s tick, as many ticks as are due before each
// picture (at most four; past that game time slows), about 60 pictures a second, sleeping
// in between. Mouse, touch, keyboard and gamepads play (SdlInput), sound plays on the
// sound card (or silently where there is none), house ads show unless --no-ads. Esc
// presses the scene's pause button, or quits where there is none; closing the window
// quits, F3 shows frame figures, F11 fullscreen.
int RunWindow(const CommandLine& line);

}  // namespace wb
