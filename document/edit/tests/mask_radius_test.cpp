/*
 * Checks the stepping of a rounded mask's corner radius, first as plain arithmetic on a number and
 * then as an edit of one clip in a document.
 */
#include "document/edit/mask_radius.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

// The step is 0.02, so 0.49 would reach 0.51 and is held at 0.5, and 0.01 would fall to -0.01 and
// is held at 0. At either limit a further step outward changes nothing.
TEST(SteppedMaskRadius, StaysWithinZeroAndAHalf) {
    struct Case {
        double radius, delta, expected;
    } cases[] = {
        {0.49, kMaskRadiusStep, 0.5}, {0.5, kMaskRadiusStep, 0.5},  {0.01, -kMaskRadiusStep, 0.0},
        {0.0, -kMaskRadiusStep, 0.0}, {0.1, kMaskRadiusStep, 0.12}, {0.1, -kMaskRadiusStep, 0.08},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(steppedMaskRadius(c.radius, c.delta), c.expected) << c.radius << " " << c.delta;
}

TEST(StepMaskRadius, ChangesOnlyThatClipsRadiusAndRespectsTheLock) {
    test::DocumentParts parts = test::emptyParts();
    TimelineClip rounded = test::clip("v", "m1", 0, 4000);
    rounded.mask.kind = "rounded";
    rounded.mask.radius = 0.49;
    parts.clips = {rounded, test::clip("w", "m1", 4000, 1000)};
    const TimelineDocument stepped = stepMaskRadius(parts.build(), "v", kMaskRadiusStep);
    EXPECT_EQ(stepped.clips()[0].mask.radius, 0.5);
    EXPECT_EQ(stepped.clips()[0].mask.kind, "rounded");
    EXPECT_EQ(stepped.clips()[1], parts.clips[1]);
    EXPECT_NE(test::refusalOf([&] { return stepMaskRadius(test::withLockedTrack(parts, "v1"), "v", 0.02); }),
              "");
    // A locked track is a refusal with a message for the user, but an unknown clip id must surface
    // as another exception type.
    EXPECT_TRUE(test::failsAsFault([&] { return stepMaskRadius(parts.build(), "absent", 0.02); }));
}

}  // namespace
}  // namespace kavro
