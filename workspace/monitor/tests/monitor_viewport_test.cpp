/*
 * Sends real mouse and wheel events to a monitor viewport and checks selection, transform drags,
 * mask editing, hover texts and zoom. Two clips overlap at the playhead, a full-size one behind
 * and a half-size one in front, in a widget sized so that pixels equal frame pixels. Expected
 * values can therefore be worked out from the event positions. Changes are read back from the
 * session's document, and the undo stack's size shows that a whole drag costs one edit or none.
 */
#include "workspace/monitor/monitor_viewport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/testing/test_application.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/monitor/monitor_tools.h"

namespace kavro {
namespace {

TimelineClip videoClip(std::string id, double scale, std::string track = "v1") {
    TimelineClip clip;
    clip.id = clip.label = std::move(id);
    // Built from clip.id because the parameter id has already been moved from.
    clip.assetId = "m-" + clip.id;
    clip.trackId = std::move(track);
    clip.atMs = 0;
    clip.endMs = 5000;
    clip.scale = scale;
    return clip;
}

// The front clip sits on v2, above v1. At scale 0.5 and centred, it covers 960 x 540 of the 1920 x
// 1080 frame, from 480 to 1440 across and 270 to 810 down.
TimelineDocument twoClips(bool frontLocked = false) {
    return buildTimelineDocument(
        {videoClip("back", 1.0), videoClip("front", 0.5, "v2")},
        std::vector<TimelineTrack>{{"v1", "V1", TrackKind::video},
                                   {"v2", "V2", TrackKind::video, false, false, frontLocked},
                                   {"a1", "A1", TrackKind::audio}});
}

class MonitorViewportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureTestApplication<QApplication>(); }

    // The document is built in the initialiser list, before the viewport that refers to the rig's
    // editor, so a locked front track has to be chosen through the constructor.
    explicit MonitorViewportTest(bool frontLocked = false) : rig_(twoClips(frontLocked)) {
        // 1920 x 1080 at fit: one widget pixel per frame pixel.
        viewport_.resize(1920, 1080);
        // The playhead must lie inside both clips (0 to 5000 ms) for them to be under the pointer.
        rig_.editor->preview().setPosition(1000);
    }

    EditorController& editor() { return *rig_.editor; }
    std::size_t edits() const { return rig_.session->undoStack().size(); }
    TimelineClip clip(const std::string& id) const {
        for (const auto& c : rig_.session->document().clips())
            if (c.id == id) return c;
        throw std::out_of_range(id);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport_.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&viewport_, &event);
    }
    // The first point is the press, the others are moves, and the release happens at the last
    // point. With a single point there is no move, which makes it a click.
    void dragAlong(const std::vector<QPointF>& points) {
        send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
        for (std::size_t i = 1; i < points.size(); ++i) send(QEvent::MouseMove, points[i], Qt::LeftButton);
        send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
    }
    void click(QPointF at) { dragAlong({at}); }
    // Goes through the editor, so it counts as one edit: tests that use it expect a count of 1
    // before their own drag and 2 after. The clip is selected as well, so that its mask handles
    // can be used.
    void giveFrontAMask(ClipMask mask) {
        editor().selectClip("front");
        editor().applyThroughEditor(copyClipWith(clip("front"), {.mask = mask}));
    }

    test::EditorRig rig_;
    MonitorViewport viewport_{*rig_.editor, [](const TimelineClip&) { return QImage(); }};
};

TEST_F(MonitorViewportTest, AClickSelectsTheTopmostClipUnderThePointer) {
    click({960, 540});
    EXPECT_EQ(editor().selectedClipId(), "front");
    // This point lies outside the front clip's box, which starts at 480 x 270, so only the back
    // clip is hit. Selecting leaves the undo stack alone.
    click({100, 100});
    EXPECT_EQ(editor().selectedClipId(), "back");
    EXPECT_EQ(edits(), 0u);
}

TEST_F(MonitorViewportTest, AMoveDragMakesOneEditAtItsEnd) {
    editor().setStudioTool(StudioTool::move);
    // The whole drag is 192 px right and 108 px down, a tenth of the frame each way, so the centre
    // goes from 0.5 to 0.6. The moves in between must not add edits of their own.
    dragAlong({{960, 540}, {1000, 560}, {1100, 600}, {1152, 648}});
    ASSERT_EQ(edits(), 1u);
    EXPECT_NEAR(clip("front").x, 0.6, 1e-9);
    EXPECT_NEAR(clip("front").y, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(clip("back").x, 0.5);
}

TEST_F(MonitorViewportTest, ARotateDragOfHalfTheFrameTurnsAQuarter) {
    editor().setStudioTool(StudioTool::rotate);
    // 960 px is half the 1920 px frame width and gives 90 degrees.
    dragAlong({{960, 540}, {1920, 540}});
    ASSERT_EQ(edits(), 1u);
    EXPECT_DOUBLE_EQ(clip("front").rotation, 90.0);
    EXPECT_DOUBLE_EQ(clip("front").x, 0.5);
}

TEST_F(MonitorViewportTest, AScaleDragRightAndUpEnlarges) {
    editor().setStudioTool(StudioTool::scale);
    // The pointer goes 192 px right and 192 px up, and the scale rises by 0.4, from 0.5 to 0.9.
    dragAlong({{960, 540}, {1152, 348}});
    ASSERT_EQ(edits(), 1u);
    EXPECT_DOUBLE_EQ(clip("front").scale, 0.9);
}

TEST_F(MonitorViewportTest, APenMaskDrawnPointByPointAndClosedOnItsFirstPoint) {
    editor().selectClip("front");
    selectStudioTool(editor(), StudioTool::maskPen);
    // The front clip's box spans 480..1440 x 270..810.
    click({580, 370});
    click({1340, 370});
    click({960, 710});
    ASSERT_EQ(edits(), 1u);
    const ClipMask mask = clip("front").mask;
    EXPECT_EQ(mask.kind, "pen");
    // Points are fractions of the clip's box, not of the frame: (580 - 480) / 960 for the first x,
    // (710 - 270) / 540 for the last y.
    ASSERT_EQ(mask.points.size(), 3u);
    EXPECT_NEAR(mask.points[0].x, 100.0 / 960.0, 1e-9);
    EXPECT_NEAR(mask.points[2].y, 440.0 / 540.0, 1e-9);
    // 5 px right and 2 px down from the first point is near enough to close the outline, which
    // adds neither a point nor an edit.
    click({585, 372});
    EXPECT_EQ(edits(), 1u);
    EXPECT_EQ(editor().studioTool(), StudioTool::select);
    EXPECT_TRUE(editor().penPoints().empty());
}

TEST_F(MonitorViewportTest, AVertexDragIsClampedAndCommittedOnce) {
    ClipMask mask;
    mask.kind = "rectangle";
    giveFrontAMask(mask);
    // Corner 0 of the mask 0.1..0.9 lies at (480 + 96, 270 + 54); drag it far past the right edge.
    dragAlong({{576, 324}, {900, 324}, {1400, 330}, {1500, 330}});
    ASSERT_EQ(edits(), 2u);
    // The left edge stops 0.005 short of the right one at 0.9, so the mask cannot collapse or turn
    // over. The top follows the pointer freely: 330 - 324 = 6 px of 540.
    EXPECT_DOUBLE_EQ(clip("front").mask.left, 0.895);
    EXPECT_NEAR(clip("front").mask.top, 0.1 + 6.0 / 540.0, 1e-9);
    EXPECT_DOUBLE_EQ(clip("front").mask.right, 0.9);
}

// The handle says what it does; the rest of the mask and the picture say nothing.
TEST_F(MonitorViewportTest, AVertexHandleTellsItMovesThePoint) {
    ClipMask mask;
    mask.kind = "rectangle";
    giveFrontAMask(mask);
    EXPECT_EQ(viewport_.hoverTextAt({576, 324}), "Déplacer le point du masque");
    EXPECT_EQ(viewport_.hoverTextAt({582, 330}), "Déplacer le point du masque");  // inside the 14 px square
    EXPECT_EQ(viewport_.hoverTextAt({960, 540}), "");                             // inside the mask
    EXPECT_EQ(viewport_.hoverTextAt({20, 20}), "");
    editor().setExporting(true);  // no handles while editing is refused
    EXPECT_EQ(viewport_.hoverTextAt({576, 324}), "");
}

TEST_F(MonitorViewportTest, WithThePenToolAVertexHandleTakesTheDragBeforeTheDrawingArea) {
    ClipMask mask;
    mask.kind = "pen";
    mask.points = {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.75}};
    giveFrontAMask(mask);
    // The pen tool is active, so a press beside a handle could start a new outline; the empty pen
    // points at the end show that the handle took it.
    editor().setStudioTool(StudioTool::maskPen);
    // Point 1 lies at (480 + 720, 270 + 135); beyond the box's bottom edge it stops at 1.
    dragAlong({{1200, 405}, {1200, 700}, {1200, 1000}});
    ASSERT_EQ(edits(), 2u);
    // Unclamped, the pointer's y would give (1000 - 270) / 540 = 1.35.
    EXPECT_DOUBLE_EQ(clip("front").mask.points[1].y, 1.0);
    EXPECT_DOUBLE_EQ(clip("front").mask.points[1].x, 0.75);
    EXPECT_TRUE(editor().penPoints().empty());
}

TEST_F(MonitorViewportTest, TheWholeMaskMovesWithTheSelectToolAndStopsAtTheBoxEdge) {
    ClipMask mask;
    mask.kind = "ellipse";
    // With the right edge on the box's own edge, a drag to the right has no room, so it changes
    // nothing and makes no edit.
    mask.right = 1.0;
    giveFrontAMask(mask);
    dragAlong({{960, 540}, {1300, 540}});
    EXPECT_EQ(edits(), 1u);  // already at the right edge
    // 96 px left is 96 / 960 = 0.1, just enough to bring the left edge from 0.1 to 0. Both edges
    // shift together, so the mask keeps its width of 0.9.
    dragAlong({{960, 540}, {864, 540}});
    ASSERT_EQ(edits(), 2u);
    EXPECT_DOUBLE_EQ(clip("front").mask.left, 0.0);
    EXPECT_DOUBLE_EQ(clip("front").mask.right, 0.9);
}

TEST_F(MonitorViewportTest, NothingIsDraggedWhileEditingIsRefused) {
    editor().setStudioTool(StudioTool::move);
    editor().setExporting(true);
    dragAlong({{960, 540}, {1300, 700}});
    EXPECT_EQ(edits(), 0u);
    // The press still selects the clip; only the change to the document is refused.
    EXPECT_EQ(editor().selectedClipId(), "front");
}

TEST_F(MonitorViewportTest, TheWheelZoomsFromTheFitScale) {
    // The fit scale is the smaller of 960 / 1920 = 0.5 and 720 / 1080 = 0.67. One wheel notch
    // (120) multiplies it by 1.15, and the notch back divides by the same factor.
    viewport_.resize(960, 720);
    QWheelEvent up({480, 360}, viewport_.mapToGlobal(QPointF(480, 360)), {}, {0, 120}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport_, &up);
    EXPECT_DOUBLE_EQ(editor().monitorZoom(), 0.5 * 1.15);
    EXPECT_TRUE(up.isAccepted());
    QWheelEvent down({480, 360}, viewport_.mapToGlobal(QPointF(480, 360)), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport_, &down);
    EXPECT_DOUBLE_EQ(editor().monitorZoom(), 0.5);
}

class LockedMonitorViewportTest : public MonitorViewportTest {
protected:
    LockedMonitorViewportTest() : MonitorViewportTest(true) {}
};

TEST_F(LockedMonitorViewportTest, AClipOnALockedTrackDragsButSpringsBack) {
    editor().setStudioTool(StudioTool::move);
    // On an unlocked track these 192 px would move x to 0.6. The refusal leaves the document as it
    // was and explains itself in the status message.
    dragAlong({{960, 540}, {1152, 540}});
    EXPECT_EQ(edits(), 0u);
    EXPECT_EQ(editor().statusMessage(), "Déverrouillez la piste avant de modifier ce clip.");
    EXPECT_DOUBLE_EQ(clip("front").x, 0.5);
}

}  // namespace
}  // namespace kavro
