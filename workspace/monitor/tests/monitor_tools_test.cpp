#include <gtest/gtest.h>

#include "workspace/monitor/mask_overlay_gestures.h"
#include "workspace/monitor/monitor_editor.h"
#include "workspace/monitor/tests/fake_monitor_editor.h"

namespace kavro {
namespace {

TimelineDocument oneVideo() {
    TimelineClip clip;
    clip.id = "c";
    clip.label = "c";
    clip.assetId = "m";
    clip.atMs = 0;
    clip.endMs = 5000;
    return buildTimelineDocument({clip});
}

class MonitorToolsTest : public ::testing::Test {
protected:
    FakeMonitorEditor editor_{oneVideo()};
    MaskOverlayGestures gestures_{editor_};
    const QSizeF box_{1000, 500};

    void drag(StudioTool tool, QPointF from, QPointF to) {
        editor_.tool = tool;
        gestures_.onPanStart(from, box_);
        gestures_.onPanUpdate(to, box_);
        gestures_.onPanEnd();
    }
    void tap(QPointF at) {
        gestures_.onPointerDown(at, box_);
        gestures_.onTapUp(box_);
    }
};

TEST_F(MonitorToolsTest, AMaskToolNeedsASelectedClip) {
    selectStudioTool(editor_, StudioTool::maskEllipse);
    EXPECT_EQ(editor_.status, kMaskNeedsClipText);
    EXPECT_EQ(editor_.tool, StudioTool::select);
}

TEST_F(MonitorToolsTest, PenPointsSurviveOnlyThePenTool) {
    editor_.selectedId = "c";
    editor_.pen = {{0.1, 0.1}};
    selectStudioTool(editor_, StudioTool::maskPen);
    EXPECT_EQ(editor_.pen.size(), 1u);
    selectStudioTool(editor_, StudioTool::move);
    EXPECT_TRUE(editor_.pen.empty());
}

TEST_F(MonitorToolsTest, EachTextToolChoiceAddsATextClipAndSelectsIt) {
    selectStudioTool(editor_, StudioTool::text);
    selectStudioTool(editor_, StudioTool::text);
    EXPECT_EQ(editor_.document.clips().size(), 3u);
    EXPECT_EQ(editor_.selectedId, editor_.document.clips()[2].id);
    EXPECT_EQ(editor_.tool, StudioTool::text);
}

TEST_F(MonitorToolsTest, ABoxDragInEitherDirectionSetsTheMaskAndReturnsToSelect) {
    editor_.selectedId = "c";
    drag(StudioTool::maskEllipse, {800, 350}, {200, 150});
    ASSERT_EQ(editor_.edits.size(), 1u);
    const ClipMask& mask = editor_.edits[0].mask;
    EXPECT_EQ(mask.kind, "ellipse");
    EXPECT_DOUBLE_EQ(mask.left, 0.2);
    EXPECT_DOUBLE_EQ(mask.top, 0.3);
    EXPECT_DOUBLE_EQ(mask.right, 0.8);
    EXPECT_DOUBLE_EQ(mask.bottom, 0.7);
    EXPECT_EQ(editor_.tool, StudioTool::select);
}

TEST_F(MonitorToolsTest, ATinyBoxSetsNoMaskButStillReturnsToSelect) {
    editor_.selectedId = "c";
    drag(StudioTool::maskRectangle, {100, 100}, {104, 300});
    EXPECT_TRUE(editor_.edits.empty());
    EXPECT_EQ(editor_.tool, StudioTool::select);
}

TEST_F(MonitorToolsTest, PositionsOutsideTheBoxAreClampedToItsEdges) {
    editor_.selectedId = "c";
    drag(StudioTool::maskRounded, {-50, -50}, {2000, 900});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_EQ(editor_.edits[0].mask.kind, "rounded");
    EXPECT_DOUBLE_EQ(editor_.edits[0].mask.right, 1.0);
    EXPECT_DOUBLE_EQ(editor_.edits[0].mask.top, 0.0);
}

TEST_F(MonitorToolsTest, APenDragPullsMirroredTangents) {
    editor_.selectedId = "c";
    drag(StudioTool::maskPen, {500, 250}, {600, 200});
    ASSERT_EQ(editor_.pen.size(), 1u);
    const MaskPoint& point = editor_.pen[0];
    EXPECT_DOUBLE_EQ(point.x, 0.5);
    EXPECT_DOUBLE_EQ(point.y, 0.5);
    EXPECT_NEAR(point.outX, 0.1, 1e-12);
    EXPECT_NEAR(point.outY, -0.1, 1e-12);
    EXPECT_DOUBLE_EQ(point.inX, -point.outX);
    EXPECT_DOUBLE_EQ(point.inY, -point.outY);
}

TEST_F(MonitorToolsTest, ThePenMaskAppearsAtTheThirdPointAndATapNearTheFirstClosesIt) {
    editor_.selectedId = "c";
    editor_.tool = StudioTool::maskPen;
    tap({100, 100});
    tap({900, 100});
    EXPECT_TRUE(editor_.edits.empty());
    tap({500, 400});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_EQ(editor_.edits[0].mask.kind, "pen");
    EXPECT_EQ(editor_.edits[0].mask.points.size(), 3u);
    tap({111, 100});  // 11 px from the first point
    EXPECT_EQ(editor_.edits.size(), 1u);
    EXPECT_TRUE(editor_.pen.empty());
    EXPECT_EQ(editor_.tool, StudioTool::select);
}

TEST_F(MonitorToolsTest, WithTwoPointsATapNearTheFirstAddsAPoint) {
    editor_.selectedId = "c";
    editor_.tool = StudioTool::maskPen;
    tap({100, 100});
    tap({900, 100});
    tap({111, 100});
    EXPECT_EQ(editor_.pen.size(), 3u);
    EXPECT_EQ(editor_.tool, StudioTool::maskPen);
}

TEST_F(MonitorToolsTest, TheSixtyFifthPenPointIsIgnored) {
    editor_.selectedId = "c";
    editor_.tool = StudioTool::maskPen;
    for (int i = 0; i < 65; ++i) addPenPoint(editor_, MaskPoint{0.01 * (i % 10) + 0.3, 0.01 * (i / 10) + 0.3});
    EXPECT_EQ(editor_.pen.size(), 64u);
    EXPECT_EQ(editor_.selectedClip()->mask.points.size(), 64u);
}

}  // namespace
}  // namespace kavro
