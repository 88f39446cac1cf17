#include "workspace/monitor/monitor_viewport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "workspace/monitor/tests/fake_monitor_editor.h"

namespace kavro {
namespace {

MonitorCompositionSources plainSources() {
    return {[](const TimelineDocument&, const TimelineClip& c, double) {
                return MonitorClipPlacement{c.x, c.y, c.scale, c.rotation, c.opacity};
            },
            [](const ColorGrade&) { return ColorMatrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; },
            [](const TimelineClip&) { return QImage(); }};
}

TimelineClip videoClip(std::string id, double scale, std::string track = "v1") {
    TimelineClip clip;
    clip.id = std::move(id);
    clip.assetId = "m-" + clip.id;
    clip.label = clip.id;
    clip.trackId = std::move(track);
    clip.atMs = 0;
    clip.endMs = 5000;
    clip.scale = scale;
    return clip;
}

class MonitorViewportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "monitor_viewport_test";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    }

    explicit MonitorViewportTest(std::vector<TimelineTrack> tracks = {})
        : editor_(tracks.empty() ? buildTimelineDocument({videoClip("back", 1.0), videoClip("front", 0.5, "v2")})
                                 : buildTimelineDocument({videoClip("back", 1.0), videoClip("front", 0.5, "v2")},
                                                         tracks)) {
        // 1920 x 1080 at fit: one widget pixel per frame pixel.
        viewport_.resize(1920, 1080);
        viewport_.showComposition(editor_.document, 1000);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport_.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&viewport_, &event);
    }
    void dragAlong(const std::vector<QPointF>& points) {
        send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
        for (std::size_t i = 1; i < points.size(); ++i) send(QEvent::MouseMove, points[i], Qt::LeftButton);
        send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
        viewport_.showComposition(editor_.document, 1000);
    }
    void click(QPointF at) { dragAlong({at}); }

    FakeMonitorEditor editor_;
    MonitorCompositionSources sources_ = plainSources();
    MonitorViewport viewport_{editor_, sources_};
};

TEST_F(MonitorViewportTest, AClickSelectsTheTopmostClipUnderThePointer) {
    click({960, 540});
    EXPECT_EQ(editor_.selectedId, "front");
    click({100, 100});
    EXPECT_EQ(editor_.selectedId, "back");
    EXPECT_TRUE(editor_.edits.empty());
}

TEST_F(MonitorViewportTest, AMoveDragMakesOneEditAtItsEnd) {
    editor_.tool = StudioTool::move;
    dragAlong({{960, 540}, {1000, 560}, {1100, 600}, {1152, 648}});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_NEAR(editor_.edits[0].x, 0.6, 1e-9);
    EXPECT_NEAR(editor_.edits[0].y, 0.6, 1e-9);
    EXPECT_EQ(editor_.edits[0].id, "front");
}

TEST_F(MonitorViewportTest, ARotateDragOfHalfTheFrameTurnsAQuarter) {
    editor_.tool = StudioTool::rotate;
    dragAlong({{960, 540}, {1920, 540}});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_DOUBLE_EQ(editor_.edits[0].rotation, 90.0);
    EXPECT_DOUBLE_EQ(editor_.edits[0].x, 0.5);
}

TEST_F(MonitorViewportTest, AScaleDragRightAndUpEnlarges) {
    editor_.tool = StudioTool::scale;
    dragAlong({{960, 540}, {1152, 348}});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_DOUBLE_EQ(editor_.edits[0].scale, 0.9);
}

TEST_F(MonitorViewportTest, APenMaskDrawnPointByPointAndClosedOnItsFirstPoint) {
    editor_.selectedId = "front";
    selectStudioTool(editor_, StudioTool::maskPen);
    // The front clip's box spans 480..1440 x 270..810.
    click({580, 370});
    click({1340, 370});
    click({960, 710});
    ASSERT_EQ(editor_.edits.size(), 1u);
    const auto selected = editor_.selectedClip();
    const ClipMask& mask = selected->mask;
    EXPECT_EQ(mask.kind, "pen");
    ASSERT_EQ(mask.points.size(), 3u);
    EXPECT_NEAR(mask.points[0].x, 100.0 / 960.0, 1e-9);
    EXPECT_NEAR(mask.points[2].y, 440.0 / 540.0, 1e-9);
    click({585, 372});
    EXPECT_EQ(editor_.edits.size(), 1u);
    EXPECT_EQ(editor_.tool, StudioTool::select);
    EXPECT_TRUE(editor_.pen.empty());
}

TEST_F(MonitorViewportTest, AVertexDragIsClampedAndCommittedOnce) {
    editor_.selectedId = "front";
    ClipMask mask;
    mask.kind = "rectangle";
    editor_.applyThroughEditor(copyClipWith(*editor_.selectedClip(), {.mask = mask}));
    editor_.edits.clear();
    viewport_.showComposition(editor_.document, 1000);
    // Corner 0 of the mask 0.1..0.9 lies at (480 + 96, 270 + 54); drag it far past the right edge.
    dragAlong({{576, 324}, {900, 324}, {1400, 330}, {1500, 330}});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_DOUBLE_EQ(editor_.edits[0].mask.left, 0.895);
    EXPECT_NEAR(editor_.edits[0].mask.top, 0.1 + 6.0 / 540.0, 1e-9);
    EXPECT_DOUBLE_EQ(editor_.edits[0].mask.right, 0.9);
}

TEST_F(MonitorViewportTest, TheWholeMaskMovesWithTheSelectToolAndStopsAtTheBoxEdge) {
    editor_.selectedId = "front";
    ClipMask mask;
    mask.kind = "ellipse";
    mask.right = 1.0;
    editor_.applyThroughEditor(copyClipWith(*editor_.selectedClip(), {.mask = mask}));
    editor_.edits.clear();
    viewport_.showComposition(editor_.document, 1000);
    dragAlong({{960, 540}, {1300, 540}});
    EXPECT_TRUE(editor_.edits.empty());  // already at the right edge
    dragAlong({{960, 540}, {864, 540}});
    ASSERT_EQ(editor_.edits.size(), 1u);
    EXPECT_DOUBLE_EQ(editor_.edits[0].mask.left, 0.0);
    EXPECT_DOUBLE_EQ(editor_.edits[0].mask.right, 0.9);
}

TEST_F(MonitorViewportTest, NothingIsDraggedWhileEditingIsRefused) {
    editor_.tool = StudioTool::move;
    editor_.editingAllowed = false;
    dragAlong({{960, 540}, {1300, 700}});
    EXPECT_TRUE(editor_.edits.empty());
    EXPECT_EQ(editor_.selectedId, "front");
}

TEST_F(MonitorViewportTest, TheWheelZoomsFromTheFitScale) {
    viewport_.resize(960, 720);
    QWheelEvent up({480, 360}, viewport_.mapToGlobal(QPointF(480, 360)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport_, &up);
    EXPECT_DOUBLE_EQ(editor_.zoom, 0.5 / 1.15);
    EXPECT_TRUE(up.isAccepted());
}

class LockedMonitorViewportTest : public MonitorViewportTest {
protected:
    LockedMonitorViewportTest()
        : MonitorViewportTest({{"v1", "V1", TrackKind::video},
                               {"v2", "V2", TrackKind::video, false, false, true},
                               {"a1", "A1", TrackKind::audio}}) {}
};

TEST_F(LockedMonitorViewportTest, AClipOnALockedTrackDragsButSpringsBack) {
    editor_.tool = StudioTool::move;
    dragAlong({{960, 540}, {1152, 540}});
    EXPECT_TRUE(editor_.edits.empty());
    EXPECT_EQ(editor_.status, "Déverrouillez la piste avant de modifier ce clip.");
    EXPECT_DOUBLE_EQ(editor_.selectedClip()->x, 0.5);
}

}  // namespace
}  // namespace kavro
