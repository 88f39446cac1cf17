// The transport as the user reaches it in the application's own editor: a video handed over as an
// external import, its real libmpv player, the ruler, the play key and the shuttle keys, and a
// second import while it plays.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <utility>
#include <vector>

#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/app/tests/picture_comparison.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/monitor/shuttle_control.h"
#include "workspace/timeline/timeline_geometry.h"
#include "workspace/timeline/timeline_ruler.h"

namespace kavro {
namespace {

using testing::waitUntil;

// Decoding under the sanitizers on a loaded machine: a wide bound.
constexpr int kPictureBoundMs = 60000;
using test::difference;

// The picture inside its black borders, at the common size.
QImage videoArea(const QImage& frame) { return test::comparable(frame, test::litArea(frame)); }

// How the playhead moved over one second of wall time: its speed in timeline ms per ms, whether it
// ever went back, and each step it took.
struct Motion {
    double speed = 0;
    std::int64_t from = 0;
    std::int64_t lowest = 0;
    bool wentBack = false;
    std::vector<std::int64_t> steps;
};

Motion measureOverASecond(PreviewController& preview) {
    std::vector<std::pair<qint64, std::int64_t>> samples;
    QElapsedTimer wall;
    wall.start();
    samples.emplace_back(0, preview.position());
    const auto connection = QObject::connect(&preview, &PreviewController::positionChanged,
                                             [&](qint64 ms) { samples.emplace_back(wall.elapsed(), ms); });
    waitUntil([&] { return wall.elapsed() >= 1000; });
    QObject::disconnect(connection);
    samples.emplace_back(wall.elapsed(), preview.position());
    Motion motion;
    motion.from = samples.front().second;
    motion.lowest = motion.from;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        motion.wentBack |= samples[i].second < samples[i - 1].second;
        if (samples[i].second != samples[i - 1].second)
            motion.steps.push_back(samples[i].second - samples[i - 1].second);
        motion.lowest = std::min(motion.lowest, samples[i].second);
    }
    motion.speed = static_cast<double>(samples.back().second - samples.front().second) /
                   static_cast<double>(samples.back().first);
    return motion;
}

class EditorTransport : public ::testing::Test {
protected:
    EditorTransport()
        : video_(testing::makeVideoWithSound(rig_.mediaFolder(), "montage.mp4", 8.0)),
          screen_(*rig_.importAsNewProject(video_)) {}

    PreviewController& preview() { return screen_.controller().preview(); }
    PreviewPlayerPool& players() { return screen_.panels()->playback().players(); }
    const TimelineClip& clip() { return screen_.session().document().clips()[0]; }
    QImage monitorFrame() {
        const auto entry = players().playerFor(clip().id);
        return entry ? entry->player->currentFrame() : QImage();
    }
    QImage ffmpegFrameAt(std::int64_t ms) {
        const QString name = QString("frame-%1.png").arg(ms);
        return videoArea(QImage(testing::makeMedia(
            rig_.mediaFolder(), name,
            {"-ss", QString::number(ms / 1000.0, 'f', 3), "-i", video_, "-frames:v", "1"})));
    }
    // A press on the ruler, `x` pixels into its time scale; the time it sought.
    std::int64_t clickRuler(int x) {
        auto* ruler = screen_.findChild<TimelineRuler*>();
        EXPECT_NE(ruler, nullptr);
        QTest::mouseClick(ruler, Qt::LeftButton, Qt::NoModifier,
                          QPoint(static_cast<int>(kTimelineHeaderWidth) + x, 16));
        return preview().position();
    }
    void press(Qt::Key key) {
        screen_.setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    test::AssembledEditor rig_{{1400, 900}};
    QString video_;
    EditorScreen& screen_;
};

TEST_F(EditorTransport, ARulerPressWhilePausedShowsTheFrameAtTheNewTime) {
    ASSERT_EQ(screen_.session().document().clips().size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !monitorFrame().isNull(); }, kPictureBoundMs));
    const std::int64_t target = clickRuler(300);
    ASSERT_GT(target, 1000);
    ASSERT_LT(target, 7000);
    const QImage atTarget = ffmpegFrameAt(target);
    const QImage atStart = ffmpegFrameAt(0);
    const QImage frameBefore = ffmpegFrameAt(target - 200);
    const QImage frameAfter = ffmpegFrameAt(target + 200);
    // The picture settles on the frame ffmpeg decodes at that time, nearer than its neighbours.
    double onTarget = 0;
    const bool settled = waitUntil(
        [&] {
            const QImage shown = monitorFrame();
            if (shown.isNull()) return false;
            const QImage area = videoArea(shown);
            onTarget = difference(area, atTarget);
            return onTarget < difference(area, frameBefore) && onTarget < difference(area, frameAfter) &&
                   onTarget < difference(area, atStart) / 4;
        },
        kPictureBoundMs);
    const QImage area = videoArea(monitorFrame());
    EXPECT_TRUE(settled) << "at " << target << " ms: " << onTarget << " from ffmpeg's frame, "
                         << difference(area, atStart) << " from the first frame";
    RecordProperty("differenceFromFfmpegFrame", std::to_string(onTarget));
    RecordProperty("differenceFromFirstFrame", std::to_string(difference(area, atStart)));
    std::printf("at %lld ms the monitor's frame is %.2f from ffmpeg's frame there, %.2f from the first\n",
                static_cast<long long>(target), onTarget, difference(area, atStart));
    EXPECT_FALSE(preview().isPlaying());
    EXPECT_EQ(preview().position(), target);
    QDir().mkpath(KAVRO_SCREENSHOT_DIR);
    rig_.window().grab().save(QString(KAVRO_SCREENSHOT_DIR) + "/editor-after-ruler-seek.png");
}

TEST_F(EditorTransport, PlayingGoesOnFromARulerPressAndTheShuttleKeysSetSpeedAndDirection) {
    ASSERT_TRUE(waitUntil([&] { return !monitorFrame().isNull(); }, kPictureBoundMs));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return preview().isPlaying(); }, kPictureBoundMs));
    const std::int64_t target = clickRuler(100);
    ASSERT_GT(target, 0);
    const Motion played = measureOverASecond(preview());
    EXPECT_FALSE(played.wentBack);
    EXPECT_GE(played.lowest, target);
    EXPECT_NEAR(played.speed, 1.0, 0.25);
    const auto entry = players().playerFor(clip().id);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->player->isPlaying());
    // The player's own clock keeps within the resynchronisation bound of the playhead.
    EXPECT_NEAR(entry->player->positionUs() / 1000.0, static_cast<double>(preview().position()), 750);

    press(Qt::Key_K);
    EXPECT_FALSE(preview().isPlaying());
    clickRuler(30);
    press(Qt::Key_L);
    press(Qt::Key_L);
    ASSERT_TRUE(waitUntil([&] { return preview().isPlaying(); }, kPictureBoundMs));
    EXPECT_EQ(preview().rate(), 2.0);
    const Motion doubled = measureOverASecond(preview());
    EXPECT_NEAR(doubled.speed, 2.0, 0.5);
    EXPECT_EQ(entry->player->rate(), 2.0);

    press(Qt::Key_J);
    EXPECT_FALSE(preview().isPlaying());
    const Motion reversed = measureOverASecond(preview());
    // Reverse goes back by whole 80 ms steps, one per tick of its timer: real time on a quiet machine,
    // slower when the ticks come late, never faster.
    EXPECT_LT(reversed.speed, 0.0);
    EXPECT_GT(reversed.speed, -1.25);
    ASSERT_FALSE(reversed.steps.empty());
    for (const std::int64_t step : reversed.steps) EXPECT_EQ(step, -kReverseShuttleTickMs);

    press(Qt::Key_K);
    EXPECT_FALSE(screen_.panels()->shuttle().isReversing());
    const Motion stopped = measureOverASecond(preview());
    EXPECT_EQ(stopped.speed, 0.0);
    EXPECT_FALSE(entry->player->isPlaying());

    RecordProperty("speedAfterRulerPress", std::to_string(played.speed));
    RecordProperty("speedAfterLL", std::to_string(doubled.speed));
    RecordProperty("speedAfterJ", std::to_string(reversed.speed));
    std::printf("speeds: played %.3f, L L %.3f, J %.3f, K %.3f\n", played.speed, doubled.speed,
                reversed.speed, stopped.speed);
}

// A second video handed over while the first plays: before the open project is saved and the
// import runs, the players are released and the clock stands still.
TEST_F(EditorTransport, AnExternalImportReleasesThePlayersAndStopsTheClock) {
    ASSERT_TRUE(waitUntil([&] { return !monitorFrame().isNull(); }, kPictureBoundMs));
    press(Qt::Key_Space);
    ASSERT_TRUE(
        waitUntil([&] { return preview().isPlaying() && !players().players().empty(); }, kPictureBoundMs));
    struct DuringImport {
        bool seen = false;
        std::size_t players = 0;
        bool playing = true;
        bool clockRunning = true;
        bool released = false;
    } during;
    EditorController& controller = screen_.controller();
    QObject::connect(&controller, &EditorController::viewStateChanged, [&] {
        if (during.seen || !controller.isBusy()) return;
        during = {true, players().players().size(), preview().isPlaying(), preview().clock().isRunning(),
                  preview().isReleased()};
    });
    const QString second = testing::makeVideoWithSound(rig_.mediaFolder(), "second.mp4", 1.0);
    EditorScreen& next = *rig_.importAsNewProject(second);
    EXPECT_NE(&next, &screen_);
    ASSERT_TRUE(during.seen);
    EXPECT_EQ(during.players, 0u);
    EXPECT_FALSE(during.playing);
    EXPECT_FALSE(during.clockRunning);
    EXPECT_TRUE(during.released);
}

}  // namespace
}  // namespace kavro
