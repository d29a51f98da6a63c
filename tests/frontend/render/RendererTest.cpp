/*
 * Checks real drawing by the pixels it leaves: a case renders a small inline scene into the
 * fixture's 480x270 window, captures it, then counts or samples colours. Most checks use
 * thresholds rather than exact colours, since smoothing and blending give values in between. Black
 * backgrounds and emissive colours are used where possible, so that a bright pixel points to the
 * object under test. The cases at the end draw with Canvas2D over such a black frame and probe
 * points given in canvas units.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "frontend/render/Canvas2D.h"
#include "platform/Scene.h"
#include "tests/frontend/render/RenderTestFixture.h"

namespace wb {
namespace {

using test::kCamera;
using RendererTest = test::RenderTest;
constexpr int kWidth = test::kRenderWidth;
constexpr int kHeight = test::kRenderHeight;

// Strict enough to leave out smoothed edges: (255, 0, 0) counts, while a half-covered edge pixel
// of about (128, 0, 0) does not.
bool IsRed(const uint8_t* pixel) {
    return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60;
}

// Looks at the full height and the columns from fromX up to but not including toX, so the halves 0
// to 240 and 240 to 480 share no column. Both bounds must lie within the image.
int CountRed(const Image& image, int fromX, int toX) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = fromX; x < toX; ++x) count += IsRed(image.Pixel(x, y)) ? 1 : 0;
    }
    return count;
}

TEST_F(RendererTest, PlusXIsOnTheRightOfTheScreen) {
    const Image image = Render(std::string(kCamera) + R"(,
        {"name": "East", "position": [2.5, 0.5, 0],
         "components": {"Mesh": {"color": [1, 0, 0, 1], "emissive": true}}})");
    const int left = CountRed(image, 0, kWidth / 2);
    const int right = CountRed(image, kWidth / 2, kWidth);
    EXPECT_GT(right, 200) << "the red box at +X is not drawn";
    EXPECT_EQ(left, 0) << "the red box at +X shows on the left: the view is mirrored";
}

TEST_F(RendererTest, OnlyFrontFacesAreDrawnSoSolidsLookSolid) {
    // From inside a box every face is a back face: nothing of it may show.
    const Image image = Render(R"(
        {"name": "Camera", "tag": "MainCamera", "components": {"Camera": {"background": [0, 0, 0, 1]}}},
        {"name": "Shell", "scale": [4, 4, 4], "components": {"Mesh": {"color": [1, 0, 0, 1], "emissive": true}}})");
    // The shell is centred on the camera, which has no position of its own here, so its faces
    // surround the view and any face drawn from behind would fill the picture with red.
    EXPECT_EQ(CountRed(image, 0, kWidth), 0);
}

TEST_F(RendererTest, SeeThroughMeshesBlendWithWhatIsBehind) {
    const Image image = Render(std::string(kCamera) + R"(,
        {"name": "Behind", "position": [0, 0.5, 2], "scale": [3, 3, 1],
         "components": {"Mesh": {"color": [1, 0, 0, 1], "emissive": true}}},
        {"name": "Glass", "position": [0, 0.5, 0], "scale": [3, 3, 0.2],
         "components": {"Mesh": {"color": [0, 0, 1, 0.5], "emissive": true}}})");
    // The camera stands at z = -8, so the glass at z = 0 is in front of the box at z = 2. At an
    // opacity of 0.5 both colours must stay well above 60: an opaque glass would leave no red, a
    // missing one no blue.
    const uint8_t* middle = image.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle[0], 60) << "the red box behind the glass is hidden";
    EXPECT_GT(middle[2], 60) << "the glass is not drawn";
}

TEST_F(RendererTest, BlobShadowsDarkenTheFloorUnderTheirObject) {
    const Image image = Render(std::string(kCamera) + R"(,
        {"name": "Sun", "rotation": [90, 0, 0], "components": {"Light": {"kind": "directional", "intensity": 1, "color": [1, 1, 1, 1]}}},
        {"name": "Floor", "scale": [20, 1, 20], "components": {"Mesh": {"shape": "plane", "color": [0.8, 0.8, 0.8, 1]}}},
        {"name": "Hovering", "position": [0, 1, 0],
         "components": {"Mesh": {"shape": "sphere", "blobShadow": true}}})");
    // The camera looks under the sphere at the middle of its shadow.
    const uint8_t* shadowed = image.Pixel(kWidth / 2, kHeight / 2);
    // The centre ray drops 5 units at 32 degrees, so it meets the floor about 8 units ahead, at
    // the origin right below the sphere, after passing some 0.85 units from the sphere's centre.
    // This second sample is on the same row but far to the left, where only the lit floor should
    // show.
    const uint8_t* open = image.Pixel(kWidth / 8, kHeight / 2);
    // The sum is made as an int, so adding 20 to a bright byte cannot wrap round.
    EXPECT_LT(shadowed[0] + 20, open[0]) << "no shadow under the object";
}

TEST_F(RendererTest, EdgesAreSmoothedAndEverythingElseIsLeftAsDrawn) {
    // A glowing red card turned about the view axis: its edges run slanted across the pixels.
    const Image image = Render(std::string(kCamera) + R"(,
        {"name": "Card", "position": [0, 0.5, 0], "rotation": [32, 0, 25], "scale": [3, 3, 0.1],
         "components": {"Mesh": {"color": [1, 0, 0, 1], "emissive": true}}})");
    // The card is tilted by the camera's own 32 degrees and so faces it squarely; the further 25
    // degrees about z slant its edges. Counted are reds from 41 to 214, which neither the full red
    // inside nor the black outside can give.
    int between = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t red = image.Pixel(x, y)[0];
            between += red > 40 && red < 215 ? 1 : 0;
        }
    }
    // Hard stair steps are only full red or black.
    EXPECT_GT(between, 100) << "the card's edges are not smoothed";
    const uint8_t* middle = image.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(middle[0], 255) << "the inside of the card is blurred";
    EXPECT_EQ(middle[1], 0);
    EXPECT_EQ(image.Pixel(4, 4)[0], 0) << "the background is blurred";
}

TEST_F(RendererTest, TextIsRasterisedOnceAndThenDrawnFromTheAtlas) {
    Image image = Render(std::string(kCamera) + R"(,
        {"name": "UI Root", "children": [
          {"name": "Note", "components": {
             "UiRect": {"width": 400, "height": 60, "anchor": "BottomLeft"},
             "Label": {"text": "Sağlık 100 / Health 100", "fontSize": 40}}}]})");
    // The text has 13 different characters besides the space, repeats such as the zeros counted
    // once. The renderer is new for each test, so no earlier case has filled its atlas.
    const int rasterised = frame_->text().atlas().rasterisedCount();
    EXPECT_GT(rasterised, 10) << "the label's letters";
    image = RenderAgain();
    EXPECT_EQ(frame_->text().atlas().rasterisedCount(), rasterised);
    int bright = 0;
    // The canvas is scaled by 480 / 1280 = 0.375, which makes the 400x60 label 150x22.5 pixels;
    // the area searched, 160 columns by the lowest 68 rows, has room for it.
    for (int y = kHeight * 3 / 4; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 3; ++x) bright += image.Pixel(x, y)[0] > 180 ? 1 : 0;
    }
    EXPECT_GT(bright, 100) << "no text in the bottom-left corner";
}

TEST_F(RendererTest, AFullScreenPictureCoversTheScene) {
    const GuiCanvas::Picture intro{
        "Intro", 0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 1.0f};
    const Image image = Render(std::string(kCamera) + R"(,
        {"name": "East", "position": [2.5, 0.5, 0],
         "components": {"Mesh": {"color": [1, 0, 0, 1], "emissive": true}}})",
                               {intro});
    // The same scene without a picture shows more than 200 red pixels in the first case, so a
    // count of 0 here means the picture hid them.
    EXPECT_EQ(CountRed(image, 0, kWidth), 0) << "the scene shows through the picture";
    // The scene leaves this corner black, so any brightness in it comes from the picture.
    const uint8_t* corner = image.Pixel(kWidth - 4, 4);
    EXPECT_GT(corner[0] + corner[1] + corner[2], 60) << "the card's tint is not drawn";
}

TEST_F(RendererTest, TheOverlayShowsFrameFiguresOnlyWhenSwitchedOn) {
    // With no controls on the screen, the panel stands at the top in the middle.
    auto brightAtTheTop = [](const Image& image) {
        int bright = 0;
        for (int y = 0; y < kHeight / 4; ++y) {
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x)
                bright += image.Pixel(x, y)[1] > 180 ? 1 : 0;
        }
        return bright;
    };
    Render(kCamera);
    // Recorded while the overlay is still off: the first check shows that having figures is not
    // enough to draw them, and the second has something to show once it is switched on.
    frame_->overlay().Record({.seconds = 1.0 / 60.0, .workSeconds = 0.004, .ticks = 1});
    EXPECT_EQ(brightAtTheTop(RenderAgain()), 0);
    frame_->overlay().Toggle();
    EXPECT_GT(brightAtTheTop(RenderAgain()), 100);
}

// The 2D shapes the UI is drawn with, judged by which of their pixels are covered.
class CanvasShapes : public RendererTest {
  protected:
    // The scene is rendered first to lay down a black frame, since Covered takes any bright pixel
    // as part of a shape. The capture has to wait until End has finished the canvas.
    Image Draw(const std::function<void(Canvas2D&)>& draw) {
        Render(kCamera);
        Canvas2D canvas;
        canvas.Begin(kWidth, kHeight);
        draw(canvas);
        canvas.End();
        return Screenshot::Capture(kWidth, kHeight);
    }
    // A point given in canvas units (1280×720), read from the smaller window.
    static bool Covered(const Image& image, float x, float y) {
        // The scale is 480 / 1280 = 0.375, so the canvas centre (640, 360) is read at pixel (240,
        // 135). One factor serves both axes because window and canvas are both 16:9.
        const float scale = static_cast<float>(kWidth) / CanvasSpace::kWidth;
        return image.Pixel(static_cast<int>(x * scale), static_cast<int>(y * scale))[0] > 200;
    }
};

TEST_F(CanvasShapes, ARingLeavesItsMiddleOpen) {
    const Image image = Draw([](Canvas2D& canvas) {
        // The band runs from radius 160 to 200. The last point checked is 150 units off on each
        // axis, about 212 from the centre: outside the circle, yet inside the square around it.
        canvas.DrawRing({640, 360}, 200, 40, Vec4(1.0f));
    });
    EXPECT_TRUE(Covered(image, 640 + 180, 360)) << "the band";
    EXPECT_FALSE(Covered(image, 640, 360)) << "the middle";
    EXPECT_FALSE(Covered(image, 640 + 150, 360)) << "inside the band";
    EXPECT_FALSE(Covered(image, 640 + 200 * 0.75f, 360 - 200 * 0.75f)) << "beyond the round edge";
}

TEST_F(CanvasShapes, FillsShowTheirShareFromTheirStartingSide) {
    const Image image = Draw([](Canvas2D& canvas) {
        // A quarter of the width covers x from 100 to 200. The vertical bar below fills y from 600
        // to 700, as y grows downwards. The four radial points lie about 141 from the centre (900,
        // 400), within the radius of 200, so only the fill decides which are covered.
        canvas.DrawShape({100, 100, 400, 100},
                         {.fill = FillDirection::Horizontal, .fillAmount = 0.25f});
        canvas.DrawShape({100, 300, 100, 400},
                         {.fill = FillDirection::Vertical, .fillAmount = 0.25f});
        canvas.DrawShape({700, 200, 400, 400},
                         {.cornerRadius = 200, .fill = FillDirection::Radial, .fillAmount = 0.5f});
    });
    EXPECT_TRUE(Covered(image, 150, 150)) << "horizontal: from the left";
    EXPECT_FALSE(Covered(image, 300, 150));
    EXPECT_TRUE(Covered(image, 150, 650)) << "vertical: from the bottom";
    EXPECT_FALSE(Covered(image, 150, 400));
    EXPECT_TRUE(Covered(image, 1000, 300)) << "radial: clockwise from twelve, so the right half";
    EXPECT_TRUE(Covered(image, 1000, 500));
    EXPECT_FALSE(Covered(image, 800, 300));
    EXPECT_FALSE(Covered(image, 800, 500));
}

TEST_F(CanvasShapes, PolygonsAndStrokesCoverTheirInsideWithoutSeams) {
    const Image image = Draw([](Canvas2D& canvas) {
        canvas.FillPolygon({{100, 100}, {500, 100}, {100, 500}}, Vec4(1.0f));
        canvas.FillPolygon({{100, 560}, {300, 560}, {300, 700}, {100, 700}}, Vec4(1.0f));
        // The stroke follows y = x - 600 and reaches 20 units to each side. The point (900, 200)
        // is about 71 away from that line, and (1130, 530) is about 42 past the end.
        canvas.FillSegment({700, 100}, {1100, 500}, 40, Vec4(1.0f));
    });
    EXPECT_TRUE(Covered(image, 150, 150)) << "inside the triangle";
    EXPECT_FALSE(Covered(image, 400, 400)) << "past its long edge";
    EXPECT_FALSE(Covered(image, 90, 300)) << "past its left edge";
    // A polygon is a fan of triangles from its middle: where two meet must look solid.
    const float scale = static_cast<float>(kWidth) / CanvasSpace::kWidth;
    // Each point is halfway between the rectangle's middle (200, 630) and one of its corners,
    // right where two triangles of the fan meet.
    for (const Vec2 seam : {Vec2(150, 595), Vec2(250, 595), Vec2(250, 665), Vec2(150, 665)}) {
        const uint8_t* pixel =
            image.Pixel(static_cast<int>(seam.x * scale), static_cast<int>(seam.y * scale));
        // Stricter than Covered: two edges that each cover half a pixel would blend to about 0.75,
        // or 191 of 255, and show as a faint line.
        EXPECT_GE(pixel[0], 250) << "a seam shows at " << seam.x << ", " << seam.y;
    }
    EXPECT_TRUE(Covered(image, 900, 300)) << "on the stroke";
    EXPECT_FALSE(Covered(image, 900, 200)) << "beside the stroke";
    EXPECT_FALSE(Covered(image, 1130, 530)) << "beyond its round end";
}

}  // namespace
}  // namespace wb
