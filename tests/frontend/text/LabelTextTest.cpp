#include <gtest/gtest.h>

#include "frontend/text/LabelText.h"

namespace wb {
namespace {

struct SizeCase {
    const char* what;
    float ownSize;
    float readable;
    float widthAtOwnSize;
    float boxWidth;
    bool wraps;
    float drawn;
};

class LabelDrawnSize : public ::testing::TestWithParam<SizeCase> {};

// On a small window a caption grows toward the readable size only as far as its button
// leaves room ("Yetenek 1" in a shop button at 640x360), and never shrinks below its own.
TEST_P(LabelDrawnSize, GrowsTowardReadableOnlyAsFarAsItsBoxLeavesRoom) {
    const SizeCase& c = GetParam();
    EXPECT_FLOAT_EQ(
        LabelText::DrawnSize(c.ownSize, c.readable, c.widthAtOwnSize, c.boxWidth, c.wraps), c.drawn)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelDrawnSize,
    ::testing::Values(
        SizeCase{"a large window: its own size", 13, 10, 70, 96, false, 13},
        SizeCase{"a small window with room: readable", 13, 20, 40, 96, false, 20},
        SizeCase{"readable would overflow: as large as fits", 13, 20, 78, 96, false, 16},
        SizeCase{"too wide even at its own size: its own size", 13, 20, 120, 96, false, 13},
        SizeCase{"wrapping text takes more lines instead", 13, 20, 300, 96, true, 20},
        SizeCase{"nothing measured: readable", 13, 20, 0, 96, false, 20}));

}  // namespace
}  // namespace wb
