/*
 * Checks the conversion of a pixel drag into milliseconds on the frame grid.
 */
#include "workspace/timeline/trim_rules.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

TEST(SnapDragToFrames, RoundsToTheThirtyFramesGrid) {
    const struct {
        double px;
        double pps;
        std::int64_t ms;
    } cases[] = {
        {5, 100, 67}, {10, 100, 100}, {1, 100, 0}, {-5, 100, -67}, {100, 100, 1000}, {1.5, 1, 1500},
    };
    // 5 px at 100 px per second is 50 ms, or 1.5 frames; it rounds to 2 frames, 67 ms.
    for (const auto& c : cases) EXPECT_EQ(snapDragToFrames(c.px, c.pps), c.ms) << c.px << " px at " << c.pps;
}

}  // namespace
}  // namespace kavro
