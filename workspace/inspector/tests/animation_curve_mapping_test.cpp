/*
 * Checks the curve canvas's mapping between pixels and keyframes, its hit test, the limits on
 * dragging a point and the limit on adding one. The cases share one clip whose scale channel has
 * two keyframes close together, so that neighbours matter.
 */
#include "workspace/inspector/animation_curve_mapping.h"

#include <gtest/gtest.h>

#include "document/edit/clip_keyframes.h"

namespace kavro {
namespace {

// Source 1000 .. 5000 at 3000 on the timeline, scale keyframes at 1000, 1020 and 3000.
TimelineClip curvedClip() {
    TimelineClip clip;
    clip.id = "c";
    clip.startMs = 1000;
    clip.endMs = 5000;
    clip.atMs = 3000;
    clip.animation = validateKeyframes({AnimationChannel{
        "scale", ImmutableVector<Keyframe>({{1000, 1.0}, {1020, 1.1, "smooth"}, {3000, 4.0, "hold"}})}});
    return clip;
}

TEST(AnimationCurveMapping, CanvasEdgesMapToTheSpanAndTheRange) {
    const TimelineClip clip = curvedClip();
    // 400 pixels stand for 4000 ms, so a pixel is 10 ms. The 200 pixels of height run from 5.0
    // down to 0.01, which puts the middle at (5.0 + 0.01) / 2 = 2.505.
    const AnimationCurveCanvas canvas{clip, "scale", {400, 200}};
    struct Case {
        double x, y;
        Keyframe point;
    } cases[] = {
        {0, 0, {1000, 5.0}},       // left edge, top edge: the span's start, the range's top
        {400, 200, {5000, 0.01}},  // right edge, bottom edge
        {-50, 260, {1000, 0.01}},  // outside: held
        {200, 100, {3000, 2.505}}, {0.05, 0, {1001, 5.0}},  // 0.5 ms rounds away from zero
    };
    for (const Case& c : cases) {
        const Keyframe point = canvas.curvePointFromCanvas(c.x, c.y);
        EXPECT_EQ(point.ms, c.point.ms) << c.x;
        EXPECT_NEAR(point.value, c.point.value, 1e-9) << c.y;
        // A point made without naming an ease is linear.
        EXPECT_EQ(point.ease, "linear");
    }
    // The reverse mapping brings the middle of the canvas back exactly.
    EXPECT_EQ(canvas.curveCanvasPosition({3000, 2.505}), QPointF(200, 100));
    EXPECT_EQ(canvas.curvePointFromCanvas(10, 10, "hold").ease, "hold");
}

TEST(AnimationCurveMapping, AHitTakesTheEarlierOfTwoClosePointsWithinSixteenPixels) {
    const TimelineClip clip = curvedClip();
    const AnimationCurveCanvas canvas{clip, "scale", {400, 200}};
    // 1000 and 1020 lie about 4 px apart.
    const QPointF second = canvas.curveCanvasPosition({1020, 1.1});
    // Although the click lies exactly on the point at 1020, the earlier point wins because it is
    // also in reach.
    EXPECT_EQ(canvas.curveHitTest(second)->ms, 1000);
    const QPointF third = canvas.curveCanvasPosition({3000, 4.0});
    EXPECT_EQ(canvas.curveHitTest(third + QPointF(15.9, 0))->ms, 3000);
    // The reach excludes its own edge: 15.9 pixels hits and 16 does not.
    EXPECT_EQ(canvas.curveHitTest(third + QPointF(16, 0)), std::nullopt);
    // The clip has no opacity channel, so there is no point to hit.
    EXPECT_EQ(AnimationCurveCanvas({clip, "opacity", {400, 200}}).curveHitTest({0, 0}), std::nullopt);
}

TEST(AnimationCurveMapping, ADragStopsAMillisecondShortOfItsNeighboursAndTheSpan) {
    const TimelineClip clip = curvedClip();
    // The point at 1020 may move from 1001 to 2999, one millisecond inside its neighbours at 1000
    // and 3000. The first and last points have a neighbour on one side only, so on the other they
    // stop at the span's own ends, 1000 and 5000.
    struct Case {
        std::int64_t oldMs, newMs, expected;
    } cases[] = {
        {1020, 4000, 2999}, {1020, 500, 1001}, {1020, 2000, 2000},
        {3000, 9000, 5000}, {1000, 0, 1000},   {1000, 1500, 1019},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curveDragMs(clip, "scale", c.oldMs, c.newMs), c.expected) << c.oldMs;
}

TEST(AnimationCurveMapping, TheHundredthPointIsTheLastNewOne) {
    TimelineClip full = curvedClip();
    std::vector<Keyframe> hundred;
    // The points lie at 1000, 1010 and so on up to 1990, so 4000 would be a new one while 1050 is
    // already taken.
    for (std::int64_t i = 0; i < 100; ++i) hundred.push_back({1000 + i * 10, 1.0});
    full.animation = validateKeyframes({AnimationChannel{"scale", ImmutableVector<Keyframe>(hundred)}});
    EXPECT_EQ(curvePointLimitRefusal(full, "scale", 4000), kCurvePointLimitMessage);
    EXPECT_EQ(curvePointLimitRefusal(full, "scale", 1050), std::nullopt);  // replaces an existing point
    EXPECT_EQ(curvePointLimitRefusal(full, "opacity", 4000), std::nullopt);
    EXPECT_EQ(curvePointLimitRefusal(curvedClip(), "scale", 4000), std::nullopt);
}

}  // namespace
}  // namespace kavro
