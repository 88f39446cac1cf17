#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "media/composition_capture/composition_png.h"
#include "workspace/monitor/tests/test_application.h"
#include "workspace/painters/monitor/monitor_composition_painter.h"

namespace kavro {
namespace {

bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

struct Difference {
    double mean = 0;      // mean absolute difference per channel, 0..255
    double farShare = 0;  // share of pixels where some channel differs by more than 48
};

Difference differenceOf(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 far = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)),
                      db = std::abs(qBlue(p) - qBlue(q));
            sum += dr + dg + db;
            far += std::max({dr, dg, db}) > 48;
        }
    }
    const double pixels = double(left.width()) * left.height();
    return {sum / (pixels * 3), far / pixels};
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

// Two overlapping stills (one graded, one scaled, turned and masked) and a text: the monitor's
// painter and the PNG capture draw one picture, since both place clips with the export's geometry.
// With KAVRO_SNAPSHOT_DIR set, both pictures are kept there.
TEST(MonitorCaptureAgreementTest, TheMonitorFrameMatchesTheCompositionCapture) {
    ensureTestApplication<QApplication>();
    QTemporaryDir folder;
    const QString back = folder.filePath("back.png");
    const QString front = folder.filePath("front.png");
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30", "-frames:v", "1", back}));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "smptebars=size=640x360:rate=30", "-frames:v", "1", front}));

    auto background = sampleClip("background", ClipKind::image, "v1");
    background.grade.saturation = 0.2;
    background.grade.brightness = -0.15;
    auto inset = sampleClip("inset", ClipKind::image, "v2");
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
    const QMap<QString, QString> paths{{"m-background", back}, {"m-inset", front}};

    const QSize frame(kCompositionWidth, kCompositionHeight);
    QImage monitor(frame, QImage::Format_ARGB32_Premultiplied);
    monitor.fill(Qt::black);
    {
        QPainter painter(&monitor);
        MonitorCompositionPainter composition;
        composition.document = &document;
        composition.playheadMs = 1500;
        composition.pictures = [&](const TimelineClip& clip) {
            return QImage(paths.value(QString::fromStdString(clip.assetId)));
        };
        composition.paint(painter, QSizeF(frame));
    }

    auto png = renderCompositionPng(document, paths, 1500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return png.isFinished(); }, 60000));
    ASSERT_FALSE(png.isCanceled());
    const QImage captured = QImage::fromData(png.result(), "PNG");
    ASSERT_EQ(captured.size(), frame);
    // The capture is drawn on transparency; the monitor shows black behind the clips.
    QImage capture(frame, QImage::Format_ARGB32_Premultiplied);
    capture.fill(Qt::black);
    QPainter(&capture).drawImage(0, 0, captured);

    const Difference difference = differenceOf(monitor, capture);
    EXPECT_LT(difference.mean, 2.0);
    EXPECT_LT(difference.farShare, 0.005);
    QImage black(frame, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_GT(differenceOf(monitor, black).mean, 20.0);

    if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty()) {
        monitor.save(QString::fromUtf8(keep) + "/monitor-frame.png");
        capture.save(QString::fromUtf8(keep) + "/capture-frame.png");
    }
}

}  // namespace
}  // namespace kavro
