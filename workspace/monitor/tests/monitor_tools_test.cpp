/*
 * Checks what choosing a studio tool does to the editor, how pointer gestures over the picture
 * become masks and pen points, and which toolbar actions are enabled. Gestures are called directly
 * with positions and a box size, so no widget is involved. They act on the editor's selected clip
 * and current tool; results are read from the session's document, with the undo stack's size as
 * the count of edits.
 */
#include "workspace/monitor/monitor_tools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/testing/test_application.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/monitor/mask_overlay_gestures.h"

namespace kavro {
namespace {

TimelineDocument oneVideo() {
    TimelineClip clip;
    clip.id = clip.label = "c";
    clip.assetId = "m";
    clip.atMs = 0;
    clip.endMs = 5000;
    return buildTimelineDocument({clip});
}

class MonitorToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureTestApplication<QCoreApplication>(); }

    EditorController& editor() { return *rig_.editor; }
    std::size_t edits() const { return rig_.session->undoStack().size(); }
    ClipMask maskOfClip() const { return rig_.session->document().clips()[0].mask; }

    // The tool is set before the press because it decides what the drag draws. onPanEnd takes no
    // position, so the last update is where the drag ends.
    void drag(StudioTool tool, QPointF from, QPointF to) {
        editor().setStudioTool(tool);
        gestures_.onPanStart(from, box_);
        gestures_.onPanUpdate(to, box_);
        gestures_.onPanEnd();
    }
    // onTapUp gets no position either: the tap lands where the pointer went down.
    void tap(QPointF at) {
        gestures_.onPointerDown(at, box_);
        gestures_.onTapUp(box_);
    }

    test::EditorRig rig_{oneVideo()};
    MaskOverlayGestures gestures_{*rig_.editor};
    // Masks are stored as fractions of this box: x is divided by 1000 and y by 500.
    const QSizeF box_{1000, 500};
};

TEST_F(MonitorToolsTest, AMaskToolNeedsASelectedClip) {
    // No clip is selected yet, so the choice is refused with a message and the tool stays on
    // select.
    selectStudioTool(editor(), StudioTool::maskEllipse);
    EXPECT_EQ(editor().statusMessage(), kMaskNeedsClipText);
    EXPECT_EQ(editor().studioTool(), StudioTool::select);
}

TEST_F(MonitorToolsTest, PenPointsSurviveOnlyThePenTool) {
    editor().selectClip("c");
    editor().setPenPoints({{0.1, 0.1}});
    selectStudioTool(editor(), StudioTool::maskPen);
    EXPECT_EQ(editor().penPoints().size(), 1u);
    selectStudioTool(editor(), StudioTool::move);
    EXPECT_TRUE(editor().penPoints().empty());
}

TEST_F(MonitorToolsTest, EachTextToolChoiceAddsATextClipAndSelectsIt) {
    selectStudioTool(editor(), StudioTool::text);
    // Choosing the text tool while it is already current still adds a clip: one video and two
    // texts make three, the newest last.
    selectStudioTool(editor(), StudioTool::text);
    const auto& clips = rig_.session->document().clips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(editor().selectedClipId(), clips[2].id);
    EXPECT_EQ(clips[2].kind, ClipKind::text);
    EXPECT_EQ(editor().studioTool(), StudioTool::text);
}

TEST_F(MonitorToolsTest, ABoxDragInEitherDirectionSetsTheMaskAndReturnsToSelect) {
    editor().selectClip("c");
    // Dragged from bottom right to top left, so the edges must be sorted: x gives 200/1000 = 0.2
    // and 800/1000 = 0.8, y gives 150/500 = 0.3 and 350/500 = 0.7.
    drag(StudioTool::maskEllipse, {800, 350}, {200, 150});
    ASSERT_EQ(edits(), 1u);
    const ClipMask mask = maskOfClip();
    EXPECT_EQ(mask.kind, "ellipse");
    EXPECT_DOUBLE_EQ(mask.left, 0.2);
    EXPECT_DOUBLE_EQ(mask.top, 0.3);
    EXPECT_DOUBLE_EQ(mask.right, 0.8);
    EXPECT_DOUBLE_EQ(mask.bottom, 0.7);
    EXPECT_EQ(editor().studioTool(), StudioTool::select);
}

TEST_F(MonitorToolsTest, ATinyBoxSetsNoMaskButStillReturnsToSelect) {
    editor().selectClip("c");
    // One thin side is enough to reject the box: it is 200 px high but only 4 px wide, 0.004 of
    // the width.
    drag(StudioTool::maskRectangle, {100, 100}, {104, 300});
    EXPECT_EQ(edits(), 0u);
    EXPECT_EQ(editor().studioTool(), StudioTool::select);
}

TEST_F(MonitorToolsTest, PositionsOutsideTheBoxAreClampedToItsEdges) {
    editor().selectClip("c");
    drag(StudioTool::maskRounded, {-50, -50}, {2000, 900});
    ASSERT_EQ(edits(), 1u);
    EXPECT_EQ(maskOfClip().kind, "rounded");
    EXPECT_DOUBLE_EQ(maskOfClip().right, 1.0);
    EXPECT_DOUBLE_EQ(maskOfClip().top, 0.0);
}

TEST_F(MonitorToolsTest, APenDragPullsMirroredTangents) {
    editor().selectClip("c");
    // Tangents are offsets from the point, as fractions of the box: 100 px right is 100/1000 = 0.1
    // and 50 px up is -50/500 = -0.1. The incoming tangent is the exact opposite of the outgoing
    // one.
    drag(StudioTool::maskPen, {500, 250}, {600, 200});
    ASSERT_EQ(editor().penPoints().size(), 1u);
    const MaskPoint& point = editor().penPoints()[0];
    EXPECT_DOUBLE_EQ(point.x, 0.5);
    EXPECT_DOUBLE_EQ(point.y, 0.5);
    EXPECT_NEAR(point.outX, 0.1, 1e-12);
    EXPECT_NEAR(point.outY, -0.1, 1e-12);
    EXPECT_DOUBLE_EQ(point.inX, -point.outX);
    EXPECT_DOUBLE_EQ(point.inY, -point.outY);
}

TEST_F(MonitorToolsTest, ThePenMaskAppearsAtTheThirdPointAndATapNearTheFirstClosesIt) {
    editor().selectClip("c");
    editor().setStudioTool(StudioTool::maskPen);
    tap({100, 100});
    tap({900, 100});
    EXPECT_EQ(edits(), 0u);
    // Two points enclose no area, so they stay in the editor as pen points; the third writes the
    // mask to the clip as one edit.
    tap({500, 400});
    ASSERT_EQ(edits(), 1u);
    EXPECT_EQ(maskOfClip().kind, "pen");
    EXPECT_EQ(maskOfClip().points.size(), 3u);
    tap({111, 100});  // 11 px from the first point
    // Closing adds no edit, since the mask was already committed with the third point; it only
    // clears the pen points and leaves the tool.
    EXPECT_EQ(edits(), 1u);
    EXPECT_TRUE(editor().penPoints().empty());
    EXPECT_EQ(editor().studioTool(), StudioTool::select);
}

TEST_F(MonitorToolsTest, WithTwoPointsATapNearTheFirstAddsAPoint) {
    editor().selectClip("c");
    editor().setStudioTool(StudioTool::maskPen);
    tap({100, 100});
    tap({900, 100});
    // The same tap that closes a three-point outline is an ordinary point here, as two points
    // cannot be closed.
    tap({111, 100});
    EXPECT_EQ(editor().penPoints().size(), 3u);
    EXPECT_EQ(editor().studioTool(), StudioTool::maskPen);
}

TEST_F(MonitorToolsTest, TheToolbarFollowsEditingAndExport) {
    MonitorToolbarEnabling enabling = monitorToolbarEnabling(editor());
    EXPECT_TRUE(enabling.tools && enabling.import && enabling.exportVideo && enabling.pngCapture);
    EXPECT_FALSE(enabling.undo || enabling.redo);
    editor().setExporting(true);
    // The enabling is a snapshot, so it is taken again after each change of state.
    enabling = monitorToolbarEnabling(editor());
    EXPECT_FALSE(enabling.tools || enabling.import || enabling.remove || enabling.undo ||
                 enabling.pngCapture || enabling.captureProgram || enabling.exportVideo);
    // Exporting is switched off first, so that read-only is tested alone: it blocks the tools but
    // still lets the video be exported.
    editor().setExporting(false);
    rig_.session->setReadOnly(true);
    enabling = monitorToolbarEnabling(editor());
    EXPECT_FALSE(enabling.tools);
    EXPECT_TRUE(enabling.exportVideo);
}

}  // namespace
}  // namespace kavro
