#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "platform/player/mpv_player.h"
#include "platform/testing/test_application.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/monitor/monitor_viewport.h"
#include "workspace/monitor/preview_picture_source.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/monitor/tests/monitor_scene_testing.h"

namespace kavro {
namespace {

using test::pictureDifference;
using test::runFfmpeg;
using test::sampleMontage;

// Two overlapping clips (a still and a video played by libmpv), a grade, a mask and a text, drawn
// by the monitor widget and by the composition painter alone (what a capture draws): the same
// picture. With KAVRO_SNAPSHOT_DIR set, the pictures are kept there.
TEST(MonitorSnapshotTest, TheMonitorShowsTheSameFrameAsTheCompositionAlone) {
    testing::ensureTestApplication<QApplication>();
    QTemporaryDir folder;
    const QString still = folder.filePath("still.png");
    const QString video = folder.filePath("video.mp4");
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30", "-frames:v", "1", still}));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:duration=3", "-c:v", "libx264",
                           "-pix_fmt", "yuv420p", video}));
    const QString firstFrame = folder.filePath("first.png");
    const QString frameAtSeek = folder.filePath("at-seek.png");
    ASSERT_TRUE(runFfmpeg({"-i", video, "-frames:v", "1", firstFrame}));
    ASSERT_TRUE(runFfmpeg({"-ss", "1.5", "-i", video, "-frames:v", "1", frameAtSeek}));

    const auto document = sampleMontage(ClipKind::video);

    auto players = std::make_shared<PreviewPlayerPool>([](bool withVideo,
                                                          const VideoOutputConfiguration& configuration)
                                                           -> std::unique_ptr<MediaPlayer> {
        return std::make_unique<MpvPlayer>(MpvPlayerOptions{withVideo, {false, configuration.scale}, "null"});
    });
    test::EditorRig rig(document, EditorServices{.playerSync = players});
    PreviewController& preview = rig.editor->preview();
    PreviewPlayback playback(preview, *players);
    playback.setPreviewResolutionScale(0.5);
    // The media are found here as a load finds them, so the preview hears of them with the document.
    rig.session->finishLoad({7, QString(), QStringLiteral("u1"), document,
                             MediaPaths{{"m-background", still}, {"m-inset", video}}, std::nullopt});
    preview.seekPreview(1500);
    // The seek has landed once the inset shows the video's picture at 1.5 s rather than its first.
    const QImage firstPicture(firstFrame), seekPicture(frameAtSeek);
    const auto distanceTo = [&](const QImage& frame, const QImage& picture) {
        return pictureDifference(frame, picture.scaled(frame.size())).mean;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto inset = players->playerFor("inset");
            if (!inset) return false;
            const QImage frame = inset->player->currentFrame();
            return !frame.isNull() && distanceTo(frame, seekPicture) < distanceTo(frame, firstPicture);
        },
        20000));

    PreviewPictureSource pictures(preview, *players);
    const MonitorPictureSource pictureOf = [&](const TimelineClip& clip) { return pictures.pictureOf(clip); };
    MonitorViewport viewport(*rig.editor, pictureOf);
    viewport.resize(960, 540);
    rig.editor->selectClip("title");  // the text shows no handles with the select tool
    const QImage monitor = viewport.grab().toImage();

    QImage alone(960, 540, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::black);
    {
        QPainter painter(&alone);
        MonitorCompositionPainter composition;
        composition.document = &document;
        composition.playheadMs = preview.position();
        composition.pictures = pictureOf;
        composition.paint(painter, QSizeF(960, 540));
    }
    EXPECT_EQ(monitor.size(), alone.size());
    EXPECT_LT(pictureDifference(monitor, alone).mean, 0.5);
    // The picture is not trivially empty: the still, the video and the text all show.
    QImage black(960, 540, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_GT(pictureDifference(monitor, black).mean, 20.0);

    if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty()) {
        monitor.save(QString::fromUtf8(keep) + "/monitor.png");
        alone.save(QString::fromUtf8(keep) + "/composition.png");
        rig.editor->selectClip("inset");
        viewport.grab().save(QString::fromUtf8(keep) + "/monitor-selected.png");
    }
    playback.disposePreviewController();
}

}  // namespace
}  // namespace kavro
