#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// With the banner's strip kept, the whole canvas fits above it at every window size, the strip
// is as tall in canvas units everywhere, and strip and layout area together are the window.
TEST(CanvasSpace, KeepsTheBottomStripOutOfTheCanvas) {
    const float strip = 64.0f;
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {800, 600}, {640, 360}, {2560, 1080}};
    for (const auto& window : windows) {
        const CanvasSpace space(window.width, window.height, strip);
        const Rect visible = space.visible();
        const Rect bottom = space.strip();
        const std::string name = std::to_string(window.width) + "x" + std::to_string(window.height);
        EXPECT_LE(visible.x, 0.01f) << name;
        EXPECT_LE(visible.y, 0.01f) << name;
        EXPECT_GE(visible.x + visible.width, CanvasSpace::kWidth - 0.01f) << name;
        EXPECT_GE(visible.y + visible.height, CanvasSpace::kHeight - 0.01f) << name;
        EXPECT_FLOAT_EQ(bottom.height, strip) << name;
        EXPECT_FLOAT_EQ(bottom.y, visible.y + visible.height) << name;
        EXPECT_FLOAT_EQ(space.ToPixels(Vec2(0.0f, bottom.y + bottom.height)).y,
                        static_cast<float>(window.height))
            << name;
        EXPECT_FLOAT_EQ(space.ToPixels(Vec2(bottom.x + bottom.width, 0.0f)).x,
                        static_cast<float>(window.width))
            << name;
    }
    // A strip that cannot be a height is no strip.
    EXPECT_FLOAT_EQ(CanvasSpace(1280, 720, -5.0f).strip().height, 0.0f);
    EXPECT_FLOAT_EQ(CanvasSpace(1280, 720, std::nanf("")).scale(), 1.0f);
}

}  // namespace
}  // namespace wb
