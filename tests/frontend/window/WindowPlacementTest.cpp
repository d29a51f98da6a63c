/*
 * Runs PlaceWindow over a table of screens and compares each result with an exact rectangle. A
 * second set of checks adds the frame's sides to the result, so an expected rectangle that hangs
 * off the usable area fails as well.
 */
#include <gtest/gtest.h>

#include "frontend/window/WindowPlacement.h"

namespace wb {
namespace {

TEST(WindowPlacementTest, OpensInsideTheUsableScreenCentredAndKeepsItsShape) {
    struct Case {
        const char* screen;
        int width, height;
        ScreenRect usable;
        WindowFrame frame;
        ScreenRect expected;
    };
    // With the title bar, the frame leaves 1366 - 4 = 1362 by 736 - 32 = 704. Height is the
    // tighter limit, so the width is 1280 * 704 / 720 = 1251 rounded down; x is 2 + (1362 - 1251)
    // / 2 = 57 and y is 32 + 30 = 62.
    const Case cases[] = {
        {"fits as asked", 1280, 720, {0, 0, 1920, 1080}, {}, {320, 180, 1280, 720}},
        {"a screen exactly its size", 1280, 720, {0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        {"half the size", 1280, 720, {0, 0, 640, 360}, {}, {0, 0, 640, 360}},
        {"narrow and tall", 1280, 720, {0, 0, 800, 1280}, {}, {0, 415, 800, 450}},
        {"a panel on top, a title bar",
         1280,
         720,
         {0, 32, 1366, 736},
         {30, 2, 2, 2},
         {57, 62, 1251, 704}},
        {"a second screen to the right",
         1280,
         720,
         {1920, 0, 1024, 768},
         {},
         {1920, 96, 1024, 576}},
        {"a remembered size of another shape",
         1000,
         1000,
         {0, 0, 640, 360},
         {},
         {140, 0, 360, 360}},
    };
    for (const Case& c : cases) {
        const ScreenRect placed = PlaceWindow(c.width, c.height, c.usable, c.frame);
        EXPECT_EQ(placed, c.expected) << c.screen << ": got " << placed.x << "," << placed.y << " "
                                      << placed.width << "x" << placed.height;
        // With its frame, the window lies wholly on the usable screen.
        EXPECT_GE(placed.x - c.frame.left, c.usable.x) << c.screen;
        EXPECT_GE(placed.y - c.frame.top, c.usable.y) << c.screen;
        EXPECT_LE(placed.x + placed.width + c.frame.right, c.usable.x + c.usable.width) << c.screen;
        EXPECT_LE(placed.y + placed.height + c.frame.bottom, c.usable.y + c.usable.height)
            << c.screen;
    }
}

}  // namespace
}  // namespace wb
