#pragma once

struct SDL_Window;

namespace wb {

// Under X11, Xlib's own handlers end the process with exit status 1 when another client
// destroys the game's window (the next drawing fails with BadDrawable) or the connection
// to the X server is cut (a window manager's "kill", xkill). Ending there would skip the
// close that saves the window's settings and returns 0. This watch takes those two cases
// over and only notes them, so the window loop can end as a normal close does. A window
// that is not the game's own vanishing (the window manager's frame around it) is no reason
// to end; errors about anything else still go to the handler that was there before.
//
// A cut connection is for good, and SDL cannot live with it: Xlib then answers every
// question with nothing, and SDL's event handling goes on to read the names and properties
// it asked for. So once the window or its connection is gone SDL pumps no more events, and
// a cut met while SDL pumps (the first question that finds the connection closed) leaves
// the pump at once, back in PumpEvents, before SDL sees an answer it cannot use. Elsewhere
// (Wayland, the offscreen driver) the watch only pumps. One window at a time.
class X11Watch {
  public:
    explicit X11Watch(SDL_Window* window);
    ~X11Watch();
    X11Watch(const X11Watch&) = delete;
    X11Watch& operator=(const X11Watch&) = delete;

    // SDL reads and handles what the display sent, unless the window is already lost.
    // False when the window is lost, before or during the pump.
    bool PumpEvents();

    // The window, or the whole connection to its display, is gone.
    bool windowLost() const;
};

}  // namespace wb
