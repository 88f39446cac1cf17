/*
 * Plays a generated clip through MpvPlayer and checks the positions, frames and signals that come
 * back. The suite's setup makes the application object, then has the ffmpeg program encode four
 * seconds of moving pattern with a tone and cut two stills from it, which the tests only read.
 * Tests that need a result from mpv wait through QTest::qWaitFor or a QSignalSpy, because events
 * and frames arrive on this thread and need its event loop to run.
 */
#include "platform/player/mpv_player.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/testing/test_application.h"

namespace kavro {
namespace {

// False when ffmpeg cannot start, crashes, exits with an error or runs past 60 seconds. The exit
// status is checked before the code, which means nothing after a crash.
bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// The mean difference of two pictures per channel, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
    // One format and one small size let pictures of different dimensions be compared pixel by
    // pixel.
    const QImage left = a.convertToFormat(QImage::Format_RGB32).scaled(80, 60);
    const QImage right = b.convertToFormat(QImage::Format_RGB32).scaled(80, 60);
    double sum = 0.0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // There are 80 x 60 x 3 = 14,400 channel samples, so black against white sums to 14,400 x 255
    // and gives 255.
    return sum / (80.0 * 60.0 * 3.0);
}

class MpvPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::ensureTestApplication<QGuiApplication>();
        folder_ = new QTemporaryDir;
        clip_ = folder_->filePath("clip.mp4");
        ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=4", "-f", "lavfi",
                               "-i", "sine=frequency=440:duration=4", "-c:v", "libx264", "-pix_fmt",
                               "yuv420p", "-g", "30", "-c:a", "aac", "-shortest", clip_}));
        // At 30 frames per second these stills are about frames 15 and 60.
        for (const auto& [seconds, file] : {std::pair{"0.5", "early.png"}, std::pair{"2.0", "target.png"}})
            ASSERT_TRUE(runFfmpeg({"-ss", seconds, "-i", clip_, "-frames:v", "1", folder_->filePath(file)}));
    }
    // Deleting the QTemporaryDir also removes the clip and the stills from the disk.
    static void TearDownTestSuite() { delete folder_; }

    // The "null" driver keeps playback in time without a sound device, so the tests run on
    // machines that have none.
    static MpvPlayerOptions videoOptions() {
        MpvPlayerOptions options;
        options.withVideoOutput = true;
        options.video.hardwareAcceleration = false;
        options.audioOutput = "null";
        return options;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString clip_;
};

TEST_F(MpvPlayerTest, RefusesPathsThatAreNotAbsoluteLocalFiles) {
    MpvPlayer player(videoOptions());
    EXPECT_THROW(player.open("clip.mp4"), std::invalid_argument);
    EXPECT_THROW(player.open("av://lavfi:testsrc2"), std::invalid_argument);
    EXPECT_THROW(player.open("file://" + clip_), std::invalid_argument);
}

TEST_F(MpvPlayerTest, ASeekLandsOnTheFrameAtThatTime) {
    const QImage early(folder_->filePath("early.png"));
    const QImage target(folder_->filePath("target.png"));
    ASSERT_GT(meanDifference(early, target), 10.0);  // the pattern moves between the two instants

    MpvPlayer player(videoOptions());
    player.setVideoSize({320, 240});
    player.open(clip_);
    // The event loop has not run since open, so the seek must hold even if the file is not loaded
    // yet, and the position must read as the target at once.
    player.seek(2'000'000);
    EXPECT_EQ(player.positionUs(), 2'000'000);
    const bool landed = QTest::qWaitFor(
        [&] {
            return !player.currentFrame().isNull() && meanDifference(player.currentFrame(), target) < 6.0;
        },
        20000);
    ASSERT_TRUE(landed);
    EXPECT_EQ(player.currentFrame().size(), QSize(320, 240));
    // A frame within 6 of the target is only sure to be more than 10 - 6 = 4 away from the early
    // still, so that distance is checked on its own.
    EXPECT_GT(meanDifference(player.currentFrame(), early), 10.0);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(MpvPlayerTest, PlaybackAdvancesThePositionAndStopsAtTheEnd) {
    MpvPlayer player(videoOptions());
    player.setVideoSize({160, 120});
    player.open(clip_);
    player.seek(3'000'000);
    player.setVolume(40.0);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.positionUs() > 3'300'000; }, 20000));
    // Kept open at the end: mpv pauses by itself on the last frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 20000));
    // The last of 120 frames starts near 119 / 30 = 3.97 s, so this bound lets the final reported
    // position fall a few frames short.
    EXPECT_GT(player.positionUs(), 3'800'000);
    EXPECT_DOUBLE_EQ(player.volume(), 40.0);
}

// The pictures of the frames are drawn into again once nobody holds them: one still held keeps its
// pixels while playback goes on, and every picture is opaque whatever mpv left in the padding bytes.
TEST_F(MpvPlayerTest, AFrameStillHeldKeepsItsPixelsWhilePlaybackGoesOn) {
    MpvPlayer player(videoOptions());
    player.setVideoSize({160, 120});
    player.open(clip_);
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.currentFrame().isNull(); }, 20000));
    // This copy shares its pixels with the player's picture, while copy() below duplicates them,
    // so drawing into the shared memory would make the two differ.
    const QImage held = player.currentFrame();
    const QImage pixelsWhenTaken = held.copy();
    QSignalSpy frames(&player, &MediaPlayer::frameChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 6; }, 20000));
    EXPECT_EQ(held, pixelsWhenTaken);
    const QImage latest = player.currentFrame();
    EXPECT_NE(latest.cacheKey(), held.cacheKey());
    for (int y = 0; y < latest.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(latest.constScanLine(y));
        for (int x = 0; x < latest.width(); ++x) ASSERT_EQ(qAlpha(line[x]), 255) << x << "," << y;
    }
}

// The thread that draws the frames stops with the player, even with frames on their way.
TEST_F(MpvPlayerTest, APlayerDestroyedWhileItsFramesFlowStopsCleanly) {
    for (int round = 0; round < 3; ++round) {
        auto player = std::make_unique<MpvPlayer>(videoOptions());
        player->setVideoSize({320, 240});
        player->open(clip_);
        player->play();
        QSignalSpy frames(player.get(), &MediaPlayer::frameChanged);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 2; }, 20000));
        player.reset();
        // Runs whatever is still queued after the player is gone, so a late call into it would
        // show up in this round.
        QCoreApplication::processEvents();
    }
}

TEST_F(MpvPlayerTest, ASoundPlayerHasNoVideoOutput) {
    MpvPlayerOptions options;
    options.audioOutput = "null";
    MpvPlayer player(options);
    EXPECT_FALSE(player.hasVideoOutput());
    player.open(clip_);
    player.setRate(2.0);
    player.play();
    // At twice the rate, half a second of the clip passes in about a quarter of a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.positionUs() > 500'000; }, 20000));
    EXPECT_TRUE(player.currentFrame().isNull());
}

TEST_F(MpvPlayerTest, AMissingFileReportsAFailure) {
    MpvPlayer player(videoOptions());
    QSignalSpy failed(&player, &MediaPlayer::failed);
    player.open(folder_->filePath("missing.mp4"));
    // The path is absolute, so open accepts it and the failure comes later as a signal; wait
    // counts only a signal emitted after it begins.
    EXPECT_TRUE(failed.wait(20000));
}

}  // namespace
}  // namespace kavro
