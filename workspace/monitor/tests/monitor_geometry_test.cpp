/*
 * Checks the arithmetic behind the monitor with fixed numbers: viewport and zoom, timecodes, the
 * order of layers, the placement of a clip's box, and drags of clips and masks. The functions are
 * called directly, with no window or player, and the expected values also pin down limits and
 * rounding.
 */
#include <gtest/gtest.h>

#include "workspace/monitor/layer_transform_drag.h"
#include "workspace/monitor/mask_vertex_drag.h"
#include "workspace/monitor/monitor_viewport_geometry.h"
#include "workspace/painters/monitor/monitor_layers.h"

namespace kavro {
namespace {

TEST(MonitorViewportGeometryTest, TheCanvasFitsOrFollowsTheZoomCentred) {
    // A width of 960 allows a scale of 0.5, so the canvas is 540 high and (720 - 540) / 2 = 90 is
    // left above it.
    const auto fit = layoutMonitorViewport({960, 720}, 0.0);
    EXPECT_EQ(fit.canvas, QRectF(0, 90, 960, 540));
    // A zoom of 2 makes 3840 x 2160; centring gives (960 - 3840) / 2 = -1440 and (720 - 2160) / 2
    // = -720.
    const auto doubled = layoutMonitorViewport({960, 720}, 2.0);
    EXPECT_EQ(doubled.canvas, QRectF(-1440, -720, 3840, 2160));
}

TEST(MonitorViewportGeometryTest, TheWheelZoomsByFifteenPercentWithinLimits) {
    // A negative wheel delta zooms in; zero counts as zooming out, like a positive one.
    EXPECT_DOUBLE_EQ(zoomAfterWheel(1.0, -120), 1.15);
    EXPECT_EQ(monitorZoomLabel(zoomAfterWheel(1.0, -120)), "115 %");
    EXPECT_DOUBLE_EQ(zoomAfterWheel(0.5, 120), 0.5 / 1.15);
    EXPECT_DOUBLE_EQ(zoomAfterWheel(0.5, 0), 0.5 / 1.15);
    // 0.051 / 1.15 is about 0.044 and 3.9 x 1.15 is 4.485, so both stop at a limit.
    EXPECT_DOUBLE_EQ(zoomAfterWheel(0.051, 120), 0.05);
    EXPECT_DOUBLE_EQ(zoomAfterWheel(3.9, -120), 4.0);
    EXPECT_EQ(monitorZoomLabel(0.0), "Ajuster");
}

TEST(MonitorViewportGeometryTest, TimecodesAndTheLastFrame) {
    // The last 500 ms are 15 frames at 30 fps.
    EXPECT_EQ(formatTimecode30(3'723'500), "01:02:03:15");
    EXPECT_EQ(formatTimecode30(0), "00:00:00:00");
    // Hours run on past 24 and may take three digits.
    EXPECT_EQ(formatTimecode30(360'000'000), "100:00:00:00");
    // 299 frames last 9966.67 ms, cut to whole milliseconds.
    EXPECT_EQ(lastFrameTarget(10'000), 9966);
    EXPECT_EQ(lastFrameTarget(0), 0);
}

// Text clips carry no asset, the others one named after their id.
TimelineClip clip(std::string id, std::string track, std::int64_t at, ClipKind kind = ClipKind::video) {
    TimelineClip c;
    c.id = id;
    c.label = id;
    c.assetId = kind == ClipKind::text ? "" : "m-" + id;
    c.kind = kind;
    c.trackId = std::move(track);
    c.atMs = at;
    c.endMs = 1000;
    if (kind == ClipKind::text) c.text = "t";
    return c;
}

TEST(MonitorLayersTest, VisibleClipsInTrackOrderThenTimeLeavingOutSoundAndHiddenTracks) {
    const std::vector<TimelineTrack> tracks{{"v1", "V1", TrackKind::video},
                                            {"v2", "V2", TrackKind::video},
                                            {"v3", "V3", TrackKind::video, false, true},
                                            {"v4", "V4", TrackKind::video},
                                            {"a1", "A1", TrackKind::audio}};
    // "lower" comes after "upper" in this list and starts later, yet is expected first because its
    // track lies below.
    const auto document = buildTimelineDocument(
        {clip("upper", "v2", 0), clip("lower", "v1", 500, ClipKind::text), clip("top", "v4", 0),
         clip("hidden", "v3", 0), clip("sound", "a1", 0, ClipKind::audio)},
        tracks);
    std::vector<std::string> ids;
    for (const auto& c : monitorLayerClips(document, 600)) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"lower", "upper", "top"}));
    // "lower" runs from 500 to 1500 and the end is exclusive, so nothing is left at 1500.
    EXPECT_TRUE(monitorLayerClips(document, 1500).empty());
}

TEST(ClipBoxGeometryTest, TheBoxIsPlacedByItsCentreAndTurnedClockwise) {
    const ClipFrameState placement{0.25, 0.5, 0.5, 90.0, 1.0};
    const QSizeF frame(1920, 1080);
    const QTransform transform = clipBoxTransform(placement, frame);
    // The box is 960 x 540; its top-left corner turns a quarter clockwise about the centre (480, 540).
    const QPointF corner = transform.map(QPointF(0, 0));
    // From the centre the corner lies at (-480, -270); a quarter turn clockwise, with y pointing
    // down, takes it to (270, -480).
    EXPECT_NEAR(corner.x(), 480 + 270, 1e-9);
    EXPECT_NEAR(corner.y(), 540 - 480, 1e-9);
    const QPointF back = transform.inverted().map(corner);
    EXPECT_NEAR(back.x(), 0, 1e-9);
    EXPECT_NEAR(back.y(), 0, 1e-9);
    // Once turned, the box reaches 270 to each side and 480 up and down. This point is 360 below
    // the centre, the next one 380 to its left.
    EXPECT_TRUE(clipBoxContains(placement, frame, {480, 900}));   // inside once turned upright
    EXPECT_FALSE(clipBoxContains(placement, frame, {100, 540}));  // inside only before turning
}

TEST(LayerTransformDragTest, ToolsTurnMovementsIntoChannelValues) {
    const QSizeF frame(1920, 1080);
    const ClipFrameState start;
    PendingTransform rotate;
    // Half the frame's width turns the clip by 90 degrees.
    applyLayerPanUpdate(rotate, StudioTool::rotate, start, 960, 0, frame);
    EXPECT_DOUBLE_EQ(*rotate.find("rotation"), 90.0);
    PendingTransform scale;
    applyLayerPanUpdate(scale, StudioTool::scale, start, 192, -192, frame);
    EXPECT_DOUBLE_EQ(*scale.find("scale"), 1.4);
    // However long the drag, the scale stays above zero.
    applyLayerPanUpdate(scale, StudioTool::scale, start, -100000, 0, frame);
    EXPECT_DOUBLE_EQ(*scale.find("scale"), 0.01);
    PendingTransform move;
    // Movements add up in the pending values while start stays the same: x goes 0.5, 0.6, 0.7, and
    // y moves only once.
    applyLayerPanUpdate(move, StudioTool::move, start, 192, 108, frame);
    applyLayerPanUpdate(move, StudioTool::move, start, 192, 0, frame);
    EXPECT_DOUBLE_EQ(*move.find("x"), 0.7);
    EXPECT_DOUBLE_EQ(*move.find("y"), 0.6);
    PendingTransform none;
    applyLayerPanUpdate(none, StudioTool::maskPen, start, 50, 50, frame);
    EXPECT_TRUE(none.empty());
}

TEST(LayerTransformDragTest, ACommitWritesKeyframesOnAnimatedChannelsAndFieldsElsewhere) {
    TimelineClip c = clip("c", "v1", 1000);
    c.startMs = 200;
    c.endMs = 2200;
    c.animation = validateKeyframes({{"x", {{200, 0.1, "linear"}, {700, 0.3, "smooth"}}}});
    // Timeline time 1500 is 1500 - 1000 + 200 = 700 in the clip's own time, exactly on the second
    // key. y has no keys, so its value goes to the field.
    const TimelineClip moved = clipWithLayerTransform(c, 1500, {{"x", 0.9}, {"y", 7.0}});
    EXPECT_DOUBLE_EQ(moved.y, 3.0);  // clamped to the channel's range
    const auto& keys = *moved.animation.find("x");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1], (Keyframe{700, 0.9, "linear"}));  // replaced, ease included
    // Time 0 lies before the clip, so the value lands on the key at the clip's start, 200.
    const TimelineClip before = clipWithLayerTransform(c, 0, {{"x", 0.5}});
    EXPECT_EQ((*before.animation.find("x"))[0], (Keyframe{200, 0.5, "linear"}));
}

TEST(MaskVertexDragTest, CornersKeepTheBoxOpenAndPenPointsStayInside) {
    ClipMask rectangle;
    rectangle.kind = "rectangle";
    // A corner pushed past the opposite side stops just short of it, so the box cannot close or
    // turn over.
    EXPECT_DOUBLE_EQ(maskWithVertexMoved(rectangle, 0, 2.0, 0).left, 0.895);
    EXPECT_DOUBLE_EQ(maskWithVertexMoved(rectangle, 2, 0, -2.0).bottom, 0.105);
    EXPECT_DOUBLE_EQ(maskWithVertexMoved(rectangle, 3, -1.0, 0).left, 0.0);
    ClipMask pen;
    pen.kind = "pen";
    pen.points = {{0.5, 0.5, 0.1, 0, 0, 0.1}, {0.6, 0.6}, {0.4, 0.7}};
    // The point would reach (1.4, -0.3) and is held at (1.0, 0.0); its other four values stay as
    // they were.
    const ClipMask dragged = maskWithVertexMoved(pen, 0, 0.9, -0.8);
    EXPECT_EQ(dragged.points[0], (MaskPoint{1.0, 0.0, 0.1, 0, 0, 0.1}));
    // The mask has three points, so index 7 changes nothing.
    EXPECT_EQ(maskWithVertexMoved(pen, 7, 0.1, 0.1), pen);
}

TEST(MaskVertexDragTest, TheWholeMaskStopsAtTheEdges) {
    ClipMask rectangle;
    rectangle.kind = "rectangle";
    rectangle.right = 1.0;
    // The right side already touches the edge, so the mask stays put instead of being squeezed.
    EXPECT_EQ(maskMovedWhole(rectangle, 0.2, 0), rectangle);
    // Each direction is limited by itself: the full 0.05 to the left is applied, while the way
    // down ends at the lower edge.
    const ClipMask left = maskMovedWhole(rectangle, -0.05, 0.5);
    EXPECT_DOUBLE_EQ(left.left, 0.05);
    EXPECT_DOUBLE_EQ(left.bottom, 1.0);
}

}  // namespace
}  // namespace kavro
