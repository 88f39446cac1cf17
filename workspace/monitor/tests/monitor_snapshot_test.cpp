#include <cmath>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/player/mpv_player.h"
#include "workspace/monitor/preview_picture_source.h"
#include "workspace/monitor/tests/fake_monitor_editor.h"

namespace kavro {
namespace {

bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

double meanDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (left.width() * left.height() * 3.0);
}

// A grade matrix for the sample: brightness as an offset and saturation around the luma.
ColorMatrix sampleGradeMatrix(const ColorGrade& grade) {
    const double s = grade.saturation;
    const double offset = grade.brightness * 255.0;
    const double r = 0.2126 * (1 - s), g = 0.7152 * (1 - s), b = 0.0722 * (1 - s);
    return {r + s, g, b, 0, offset, r, g + s, b, 0, offset, r, g, b + s, 0, offset, 0, 0, 0, 1, 0};
}

TimelineClip sampleClip(std::string id, ClipKind kind, std::string track) {
    TimelineClip clip;
    clip.id = clip.label = id;
    clip.kind = kind;
    clip.assetId = kind == ClipKind::text ? "" : "m-" + id;
    clip.trackId = std::move(track);
    clip.atMs = 0;
    clip.endMs = 3000;
    return clip;
}

// Two overlapping clips (a still and a video played by libmpv), a grade, a mask and a text, drawn
// by the monitor widget and by the composition painter alone (what a capture draws): the same
// picture. With KAVRO_SNAPSHOT_DIR set, the pictures are kept there.
TEST(MonitorSnapshotTest, TheMonitorShowsTheSameFrameAsTheCompositionAlone) {
    static int argc = 1;
    static char name[] = "monitor_snapshot_test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    QTemporaryDir folder;
    const QString still = folder.filePath("still.png");
    const QString video = folder.filePath("video.mp4");
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30", "-frames:v", "1", still}));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:duration=3", "-c:v", "libx264",
                           "-pix_fmt", "yuv420p", video}));

    auto background = sampleClip("background", ClipKind::image, "v1");
    background.grade.saturation = 0.2;
    background.grade.brightness = -0.15;
    auto inset = sampleClip("inset", ClipKind::video, "v2");
    inset.scale = 0.55;
    inset.x = 0.64;
    inset.y = 0.42;
    inset.rotation = 12;
    inset.mask.kind = "ellipse";
    inset.mask.left = 0.05;
    inset.mask.right = 0.95;
    auto title = sampleClip("title", ClipKind::text, "v3");
    title.text = "Kavro · aperçu du montage";
    title.fontSize = 84;
    title.y = 0.84;
    const std::vector<TimelineTrack> tracks{{"v1", "V1", TrackKind::video},
                                            {"v2", "V2", TrackKind::video},
                                            {"v3", "V3", TrackKind::video},
                                            {"a1", "A1", TrackKind::audio}};
    const auto document = buildTimelineDocument({background, inset, title}, tracks);

    PreviewDependencies dependencies{
        [](bool withVideo, const VideoOutputConfiguration& configuration) -> std::unique_ptr<MediaPlayer> {
            return std::make_unique<MpvPlayer>(MpvPlayerOptions{withVideo, {false, configuration.scale}, "null"});
        },
        [](const TimelineDocument&, const TimelineClip&, double) { return 1.0; }};
    PreviewController preview(std::move(dependencies));
    preview.setPreviewResolutionScale(0.5);
    preview.updatePreviewDocument(document, {{"m-background", still}, {"m-inset", video}});
    preview.seekPreview(1500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.playerFor("inset")->player->currentFrame().isNull(); }, 20000));
    QTest::qWait(300);  // let the seek's frame replace the first one

    PreviewPictureSource pictures(preview);
    const MonitorCompositionSources sources{
        [](const TimelineDocument&, const TimelineClip& c, double) {
            return MonitorClipPlacement{c.x, c.y, c.scale, c.rotation, c.opacity};
        },
        sampleGradeMatrix, [&](const TimelineClip& clip) { return pictures.pictureOf(clip); }};
    FakeMonitorEditor editor(document);
    MonitorViewport viewport(editor, sources);
    viewport.resize(960, 540);
    showPreviewInMonitor(viewport, preview);
    const QImage monitor = viewport.grab().toImage();

    QImage alone(960, 540, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::black);
    {
        QPainter painter(&alone);
        MonitorCompositionPainter composition;
        composition.document = &document;
        composition.playheadMs = preview.position();
        composition.sources = &sources;
        composition.paint(painter, QSizeF(960, 540));
    }
    EXPECT_EQ(monitor.size(), alone.size());
    EXPECT_LT(meanDifference(monitor, alone), 0.5);
    // The picture is not trivially empty: the still, the video and the text all show.
    QImage black(960, 540, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_GT(meanDifference(monitor, black), 20.0);

    if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty()) {
        monitor.save(QString::fromUtf8(keep) + "/monitor.png");
        alone.save(QString::fromUtf8(keep) + "/composition.png");
        editor.selectedId = "inset";
        viewport.repaint();
        viewport.grab().save(QString::fromUtf8(keep) + "/monitor-selected.png");
    }
    preview.disposePreviewController();
}

}  // namespace
}  // namespace kavro
