/*
 * Runs ffmpeg on generated pictures and checks progress, failures, cancelling and the count of
 * runs. Each test works in a temporary folder of its own, so one test's out.mp4 never meets
 * another's. The encodes meant to be cancelled ask for an hour of video, so that the kill comes
 * long before their natural end.
 */
#include "media/tools/media_process_runner.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/format_error.h"
#include "media/testing/refusal.h"
#include "media/tools/media_tool.h"
#include "media/tools/media_tool_errors.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::refusalOf;

using testing::await;

// The pictures come from lavfi, so no input file is needed. With -n, ffmpeg refuses to replace an
// existing out.mp4.
QStringList encodeArguments(double seconds) {
    return ffmpegCommonArguments() +
           QStringList{"-n",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=size=160x120:rate=30:duration=" + QString::number(seconds),
                       "-pix_fmt",
                       "yuv420p",
                       "out.mp4"};
}

TEST(MediaProcessRunner, ReportsProgressAndSucceeds) {
    QTemporaryDir folder;
    MediaProcessRunner runner;
    std::vector<double> progress;
    await(runFfmpegWithProgress(runner, encodeArguments(2), folder.path(),
                                [&](double s) { progress.push_back(s); }));
    ASSERT_FALSE(progress.empty());
    // Equal neighbours pass; only a time that goes back fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The tolerance of 0.1 s is three frames at 30 a second.
    EXPECT_NEAR(progress.back(), 2.0, 0.1);
    EXPECT_FALSE(runner.isRunning());
    EXPECT_TRUE(QFileInfo(folder.filePath("out.mp4")).size() > 0);
}

TEST(MediaProcessRunner, ANonZeroExitIsAProcessingFailure) {
    QTemporaryDir folder;
    MediaProcessRunner runner;
    // none.mp4 is never created, so ffmpeg starts and then exits with an error: a failed run, not
    // an unavailable tool.
    const auto noInput =
        ffmpegCommonArguments() + QStringList{"-i", "file:" + folder.filePath("none.mp4"), "out.mp4"};
    EXPECT_EQ(refusalOf(runFfmpegWithProgress(runner, noInput, folder.path(), [](double) {})),
              "Échec du traitement vidéo.");
}

TEST(MediaProcessRunner, NeverOverwritesWithDashN) {
    QTemporaryDir folder;
    MediaProcessRunner runner;
    // Leaves out.mp4 behind, which the second run then finds in its way.
    await(runFfmpegWithProgress(runner, encodeArguments(0.2), folder.path(), [](double) {}));
    EXPECT_EQ(refusalOf(runFfmpegWithProgress(runner, encodeArguments(0.2), folder.path(), [](double) {})),
              "Échec du traitement vidéo.");
}

TEST(MediaProcessRunner, CancelKillsTheRunningFfmpeg) {
    QTemporaryDir folder;
    MediaProcessRunner runner;
    bool cancelled = false;
    auto run = runFfmpegWithProgress(runner, encodeArguments(3600), folder.path(), [&](double) {
        // Cancelling from the progress callback means that ffmpeg was already encoding; the guard
        // keeps later reports from cancelling again.
        if (!cancelled) cancelProcessRunner(runner);
        cancelled = true;
    });
    // True at once, because runMediaTool fills the slot before it returns.
    EXPECT_TRUE(runner.isRunning());
    EXPECT_EQ(refusalOf(run), "Export annulé.");
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(runner.isRunning());
}

// Runs side by side: one cancel stops all of them, the one that never reported as well.
TEST(MediaProcessRunner, CancelKillsEveryRunningFfmpeg) {
    QTemporaryDir first;
    QTemporaryDir second;
    MediaProcessRunner runner;
    auto quiet = runFfmpegWithProgress(runner, encodeArguments(3600), first.path(), [](double) {});
    // Its cancel acts on the shared runner and so reaches the first run as well.
    auto reporting = runFfmpegWithProgress(runner, encodeArguments(3600), second.path(),
                                           [&](double) { cancelProcessRunner(runner); });
    EXPECT_EQ(runner.runningCount(), 2);
    EXPECT_EQ(refusalOf(reporting), "Export annulé.");
    EXPECT_EQ(refusalOf(quiet), "Export annulé.");
    EXPECT_FALSE(runner.isRunning());
}

TEST(MediaProcessRunner, ACancelledRunnerRefusesUntilCleared) {
    QTemporaryDir folder;
    MediaProcessRunner runner;
    // Nothing is in flight, so only the flag changes.
    cancelProcessRunner(runner);
    EXPECT_EQ(refusalOf(runFfmpegWithProgress(runner, encodeArguments(0.2), folder.path(), [](double) {})),
              "Export annulé.");
    // The refusal comes before any process is started, so there is no output.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("out.mp4")));
    runner.clearCancelled();
    await(runFfmpegWithProgress(runner, encodeArguments(0.2), folder.path(), [](double) {}));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("out.mp4")));
}

TEST(MediaProcessRunner, AMissingFfmpegIsUnavailable) {
    QTemporaryDir empty;
    const QByteArray savedPath = qgetenv("PATH");
    // With an empty folder as the whole PATH, the bare name finds no program.
    qputenv("PATH", empty.path().toUtf8());
    MediaProcessRunner runner;
    EXPECT_THROW(await(runFfmpegWithProgress(runner, encodeArguments(0.2), empty.path(), [](double) {})),
                 MediaToolUnavailable);
    // PATH belongs to the whole test process, so it is put back before the next test.
    qputenv("PATH", savedPath);
    // The slot is erased after a failed start too.
    EXPECT_FALSE(runner.isRunning());
}

}  // namespace
}  // namespace kavro
