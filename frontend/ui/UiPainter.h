#pragma once

#include <string>
#include "frontend/render/Canvas2D.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/ui/SpritePainter.h"

#include "platform/ui/CanvasRect.h"

namespace wb {

class Joystick;
class Label;
class Scene;

// The screen's UI: every widget under "UI Root", in UiLayout's draw order, at its layout
// rectangle. On each object, in its component order: sprites (see SpritePainter), the
// on-screen joystick (a ring over its rectangle with a knob at its thumb, or at the centre
// moved by the deflection when it has no thumb; a thumb with a sprite of its own draws
// itself), labels. A label's runs keep their colour markup and the panels' alpha; its
// text is aligned left, centred or right in its rectangle (inside the wrap width, when
// there is one), centred from top to bottom when it fits and flowing down from the top when
// it does not, with a soft shadow so it reads over the scene, and never smaller than ten
// pixels, so a small window's HUD can still be read.
//
// While the player uses keys or a pad, the focused button wears a bright ring and each
// button bound to an action (or to Esc) that takes input shows that key or pad button in a
// badge on its top-right corner, as the bindings say; a touch or click takes them away.
class UiPainter {
  public:
    explicit UiPainter(SpritePainter& sprites) : sprites_(sprites) {}

    void Draw(const Scene& scene, Canvas2D& canvas, TextRenderer& text);

  private:
    void DrawPrompts(const Scene& scene, Canvas2D& canvas, TextRenderer& text);
    void DrawBadge(const std::string& caption, const CanvasRect& rect, Canvas2D& canvas,
                   TextRenderer& text);
    void DrawJoystick(const Joystick& joystick, const CanvasRect& rect, Canvas2D& canvas);
    void DrawLabel(const Label& label, const CanvasRect& rect, Canvas2D& canvas,
                   TextRenderer& text);

    SpritePainter& sprites_;
};

}  // namespace wb
