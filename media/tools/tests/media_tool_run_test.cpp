/*
 * Checks the choice of the program and the ways a run can end: exit code, collected or streamed
 * output, failed start and working folder. The tests count on ffmpeg and ffprobe being on the
 * search path, with no shipped copy beside the test executable. The one that needs them absent
 * changes PATH through a guard object.
 */
#include "media/tools/media_tool_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "media/testing/generated_media.h"
#include "media/tools/media_tool.h"
#include "media/tools/media_tool_errors.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::await;

// PATH set to an empty folder for the life of the object.
class NoToolsOnPath {
public:
    // The initialiser reads the old PATH before the body replaces it.
    NoToolsOnPath() : saved_(qgetenv("PATH")) { qputenv("PATH", empty_.path().toUtf8()); }
    // Runs before empty_ deletes its folder, so PATH never names a folder that has gone.
    ~NoToolsOnPath() { qputenv("PATH", saved_); }

private:
    QTemporaryDir empty_;
    QByteArray saved_;
};

TEST(MediaTool, RefusesAnyOtherTool) {
    // A try block instead of EXPECT_THROW, so that the message can be compared too.
    try {
        resolveMediaTool("sh");
        FAIL() << "accepted sh";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Outil média inconnu.");
    }
    // Names are compared whole, so a suffix is enough for a refusal.
    EXPECT_THROW(resolveMediaTool("ffmpeg.exe"), std::invalid_argument);
}

TEST(MediaTool, UsesTheSearchPathWithoutAShippedCopy) {
    // Qt needs an application object to tell the executable's folder.
    testing::ensureTestApplication<QCoreApplication>();
    EXPECT_EQ(resolveMediaTool("ffmpeg"), "ffmpeg");
    EXPECT_EQ(resolveMediaTool("ffprobe"), "ffprobe");
}

TEST(MediaToolRun, CollectsStandardOutputButNeverStandardError) {
    QTemporaryDir folder;
    const QString clip = testing::makeVideoWithSound(folder.path());
    const auto probe = await(runMediaTool(
        "ffprobe", ffprobeCommonArguments() +
                       QStringList{"-show_entries", "format=duration", "-of", "json", "file:" + clip}));
    EXPECT_EQ(probe.exitCode, 0);
    EXPECT_TRUE(probe.standardOutput.contains("\"duration\"")) << probe.standardOutput.toStdString();

    // At level info ffprobe writes its messages to standard error, so an empty result shows that
    // this stream is not mixed in.
    const auto missing =
        await(runMediaTool("ffprobe", QStringList{"-v", "info", "file:" + folder.filePath("none.mp4")}));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.standardOutput.isEmpty()) << missing.standardOutput.toStdString();
}

TEST(MediaToolRun, StreamsStandardOutputInChunks) {
    QByteArray streamed;
    MediaToolRunOptions options;
    options.onOutput = [&](const QByteArray& chunk) { streamed += chunk; };
    const auto run = await(runMediaTool(
        "ffmpeg",
        ffmpegCommonArguments() +
            QStringList{"-f", "lavfi", "-i", "sine=duration=1:sample_rate=8000", "-f", "s16le", "pipe:1"},
        options));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    // One second of mono sound at 8000 samples, two bytes each in s16le: 16000 bytes.
    EXPECT_EQ(streamed.size(), 8000 * 2);
}

TEST(MediaToolRun, AMissingToolFailsAsUnavailable) {
    NoToolsOnPath noTools;
    try {
        await(runMediaTool("ffmpeg", ffmpegCommonArguments() + QStringList{"-version"}));
        FAIL() << "ffmpeg started without being on the search path";
    } catch (const MediaToolUnavailable& error) {
        EXPECT_STREQ(error.what(), "Le moteur vidéo est indisponible. Réinstallez Kavro.");
    }
}

TEST(MediaToolRun, RunsInTheGivenWorkingFolder) {
    QTemporaryDir folder;
    MediaToolRunOptions options;
    options.workingFolder = folder.path();
    const auto run = await(runMediaTool(
        "ffmpeg",
        ffmpegCommonArguments() + QStringList{"-n", "-f", "lavfi", "-i", "sine=duration=0.1", "out.wav"},
        options));
    EXPECT_EQ(run.exitCode, 0);
    // out.wav is a relative name, so it lands here only if the process ran in this folder.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("out.wav")));
}

}  // namespace
}  // namespace kavro
