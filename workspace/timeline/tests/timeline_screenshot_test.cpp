#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"
#include "sample_timeline.h"
#include "workspace/timeline/clip_tile_painting.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_panel.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

void showOnDarkBackground(TimelinePanel& panel) {
    panel.setStyleSheet(QStringLiteral("background: #0b0f17; color: #d8e1ec;"));
    panel.resize(1400, 560);
    panel.show();
}

// Renders the sample montage offscreen at two zoom levels, with a selected clip, a transition,
// fades and a media item hovering over A2, into PNG files of the build folder for a look.
TEST(TimelineScreenshot, RendersTheSampleMontageAtTwoZoomLevels) {
    test::FakeTimelineEditor editor(test::sampleTimeline());
    TimelinePanel panel(editor);
    showOnDarkBackground(panel);
    editor.selectClip("beach");
    editor.setPlayhead(7200);
    const TimelineDragItem voice = dragItemForAsset(test::asset("s-voice", 4000, ClipKind::audio));
    const auto hover = [&](double seconds) {
        const QRectF lane = *panel.lanes()->trackLaneRect("a2");
        panel.lanes()->dragMoveAt(
            TimelineDragItem{voice.kind, std::nullopt, voice.assetId, 4000, "Voix off", 0},
            QPointF(panel.metrics().pps * seconds, lane.center().y()));
    };
    hover(3.2);
    testing::processPendingEvents();
    QDir().mkpath(QStringLiteral(KAVRO_SCREENSHOT_DIR));
    const QImage fitted = panel.grab().toImage();
    ASSERT_TRUE(fitted.save(QStringLiteral(KAVRO_SCREENSHOT_DIR "/timeline-fit.png")));
    panel.zoomTimelineIn();
    panel.zoomTimelineIn();
    hover(4.6);  // inside the zoomed view, which shows about 3.5 s to 10.5 s
    testing::processPendingEvents();
    const QImage zoomed = panel.grab().toImage();
    ASSERT_TRUE(zoomed.save(QStringLiteral(KAVRO_SCREENSHOT_DIR "/timeline-zoomed.png")));

    // The beach clip's tile shows its kind colour inside its selection border.
    const QRectF beach = *panel.lanes()->tileRect("beach");
    const QPoint inside = panel.lanes()->mapTo(&panel, beach.topLeft().toPoint()) + QPoint(40, 10);
    EXPECT_EQ(zoomed.pixelColor(inside), clipKindColour(ClipKind::video));
    EXPECT_NE(fitted, zoomed);
}

// A trim and a move caught with the button held: the trimmed tile follows the pointer, the moved one
// leaves a placeholder at its place and shows where it would land.
TEST(TimelineScreenshot, TilesShowTheirGestureWhileTheButtonIsHeld) {
    test::FakeTimelineEditor editor(test::sampleTimeline());
    TimelinePanel panel(editor);
    showOnDarkBackground(panel);
    TimelineLanesCanvas* lanes = panel.lanes();
    const auto shot = [&] {
        testing::processPendingEvents();
        return lanes->grab().toImage();
    };
    const QImage before = shot();

    const QRectF music = *lanes->tileRect("music");
    const QPointF grip(music.right() - 2, music.center().y() + 15);
    const QPoint trimmedAway = QPointF(music.right() - 60, music.center().y()).toPoint();
    test::sendMouse(lanes, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    test::sendMouse(lanes, QEvent::MouseMove, grip - QPointF(150, 0), Qt::LeftButton);
    const QImage trimming = shot();
    test::sendMouse(lanes, QEvent::MouseButtonRelease, grip - QPointF(150, 0), Qt::LeftButton);
    EXPECT_NE(trimming.pixelColor(trimmedAway), before.pixelColor(trimmedAway));

    const QRectF title = *lanes->tileRect("title");
    const QPoint titleSpot = QPointF(title.left() + 40, title.center().y()).toPoint();
    test::sendMouse(lanes, QEvent::MouseButtonPress, title.center(), Qt::LeftButton);
    test::sendMouse(lanes, QEvent::MouseMove, title.center() + QPointF(400, 0), Qt::LeftButton);
    const QImage moving = shot();
    QDir().mkpath(QStringLiteral(KAVRO_SCREENSHOT_DIR));
    ASSERT_TRUE(trimming.save(QStringLiteral(KAVRO_SCREENSHOT_DIR "/timeline-trimming.png")));
    ASSERT_TRUE(moving.save(QStringLiteral(KAVRO_SCREENSHOT_DIR "/timeline-moving.png")));
    EXPECT_NE(moving.pixelColor(titleSpot), before.pixelColor(titleSpot));
    ASSERT_TRUE(editor.dropPreview());
    EXPECT_EQ(editor.dropPreview()->clipId, "title");
    test::sendMouse(lanes, QEvent::MouseButtonRelease, title.center() + QPointF(400, 0), Qt::LeftButton);
    EXPECT_EQ(editor.undo.size(), 2u);
}

}  // namespace
}  // namespace kavro
