/*
 * Draws a bordered panel and three lines of text, all placed from the panel's top-left corner, so
 * moving the panel moves everything.
 */
#include "frontend/TextSample.h"

namespace wb {

void TextSample::Draw(Canvas2D& canvas, TextRenderer& text) const {
    const Rect visible = canvas.space().visible();
    // The 160 is the panel's height of 140 plus a margin of 20: with the visible bottom at 720,
    // the panel runs from 560 to 700.
    const Rect panel{visible.x + 20.0f, visible.y + visible.height - 160.0f, 400.0f, 140.0f};
    canvas.FillRoundedRect(panel, 12.0f, Vec4(0.03f, 0.03f, 0.06f, 0.72f));
    canvas.DrawShape(
        panel,
        {.color = Vec4(0.85f, 0.7f, 0.35f, 0.55f), .cornerRadius = 12.0f, .ringThickness = 1.5f});

    TextStyle title;
    title.face = FontFace::Bold;
    title.size = 40.0f;
    text.Draw("Wakeblade", {panel.x + 20.0f, panel.y + 12.0f}, Vec4(1.0f, 0.84f, 0.45f, 1.0f),
              title);

    TextStyle body;
    body.size = 24.0f;
    // One call with four runs lets the colour change within a line.
    text.Draw({{"Sağlık ", Vec4(0.95f, 0.95f, 0.95f, 1.0f)},
               {"100", Vec4(0.45f, 1.0f, 0.5f, 1.0f)},
               {" / Health ", Vec4(0.95f, 0.95f, 0.95f, 1.0f)},
               {"100", Vec4(0.45f, 1.0f, 0.5f, 1.0f)}},
              {panel.x + 20.0f, panel.y + 62.0f}, body);
    text.Draw("Çıkış ğüşöçİı", {panel.x + 20.0f, panel.y + 96.0f}, Vec4(0.8f, 0.86f, 1.0f, 1.0f),
              body);
}

}  // namespace wb
