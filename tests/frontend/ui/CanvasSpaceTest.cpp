/*
 * Checks the mapping between the 1280 by 720 canvas and windows of other sizes. The canvas is
 * scaled by one factor and centred, and the visible area is the whole window expressed in canvas
 * units, margins included.
 */
#include <gtest/gtest.h>

#include "frontend/ui/CanvasSpace.h"

namespace wb {
namespace {

// The smaller of the two ratios wins. For 2560x1080 these are 2.0 and 1.5, so the canvas becomes
// 1920 wide and (2560 - 1920) / 2 = 320 pixels are left on each side.
TEST(CanvasSpace, ScalesEvenlyToFitAndCentresTheCanvas) {
    struct Case {
        int width, height;
        float scale;
        Vec2 canvasOrigin;  // where canvas (0, 0) lands, in pixels
    };
    const Case cases[] = {
        {1280, 720, 1.0f, {0.0f, 0.0f}},
        {640, 360, 0.5f, {0.0f, 0.0f}},
        {2560, 1080, 1.5f, {320.0f, 0.0f}},  // wider: margins left and right
        {1280, 1024, 1.0f, {0.0f, 152.0f}},  // taller: margins above and below
    };
    for (const Case& c : cases) {
        const CanvasSpace space(c.width, c.height);
        EXPECT_FLOAT_EQ(space.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(space.ToPixels(Vec2(0.0f)), c.canvasOrigin) << c.width << "x" << c.height;
        EXPECT_EQ(space.ToPixels(Vec2(CanvasSpace::kWidth, CanvasSpace::kHeight)),
                  c.canvasOrigin + Vec2(1280.0f, 720.0f) * c.scale);
    }
}

// The left margin of 320 pixels is 320 / 1.5 canvas units, so the visible area starts at a
// negative x. Mapping its far corner back has to give the window's size exactly.
TEST(CanvasSpace, TheVisibleAreaReachesTheWindowEdges) {
    const CanvasSpace wide(2560, 1080);
    const Rect visible = wide.visible();
    EXPECT_FLOAT_EQ(visible.x, -320.0f / 1.5f);
    EXPECT_FLOAT_EQ(visible.width, 2560.0f / 1.5f);
    EXPECT_FLOAT_EQ(visible.height, 720.0f);
    const Vec2 corner = wide.ToPixels(Vec2(visible.x + visible.width, visible.y + visible.height));
    EXPECT_FLOAT_EQ(corner.x, 2560.0f);
    EXPECT_FLOAT_EQ(corner.y, 1080.0f);
}

}  // namespace
}  // namespace wb
