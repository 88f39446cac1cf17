#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "media/composition_capture/composition_png.h"
#include "platform/testing/test_application.h"
#include "workspace/monitor/tests/monitor_scene_testing.h"
#include "workspace/painters/monitor/monitor_composition_painter.h"

namespace kavro {
namespace {

using test::PictureDifference;
using test::pictureDifference;
using test::runFfmpeg;
using test::sampleMontage;

// Two overlapping stills (one graded, one scaled, turned and masked) and a text: the monitor's
// painter and the PNG capture draw one picture, since both place clips with the export's geometry.
// With KAVRO_SNAPSHOT_DIR set, both pictures are kept there.
TEST(MonitorCaptureAgreementTest, TheMonitorFrameMatchesTheCompositionCapture) {
    testing::ensureTestApplication<QApplication>();
    QTemporaryDir folder;
    const QString back = folder.filePath("back.png");
    const QString front = folder.filePath("front.png");
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30", "-frames:v", "1", back}));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "smptebars=size=640x360:rate=30", "-frames:v", "1", front}));

    const auto document = sampleMontage(ClipKind::image);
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

    const PictureDifference difference = pictureDifference(monitor, capture);
    EXPECT_LT(difference.mean, 2.0);
    EXPECT_LT(difference.farShare, 0.005);
    QImage black(frame, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_GT(pictureDifference(monitor, black).mean, 20.0);

    if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty()) {
        monitor.save(QString::fromUtf8(keep) + "/monitor-frame.png");
        capture.save(QString::fromUtf8(keep) + "/capture-frame.png");
    }
}

}  // namespace
}  // namespace kavro
