#pragma once

namespace wb {

// A rectangle of the desktop, in its points.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// What the window manager draws around a window (title bar, borders), in points.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where a window whose drawn area is `width`×`height` opens in the usable part of a screen
// (the desktop without its panels): as asked when it fits there with its frame, else
// shrunk until it does, keeping its shape, so a 16:9 window still shows the whole canvas
// without bars. Either way it is centred with its frame. The result is the drawn area.
ScreenRect PlaceWindow(int width, int height, const ScreenRect& usable, const WindowFrame& frame);

}  // namespace wb
