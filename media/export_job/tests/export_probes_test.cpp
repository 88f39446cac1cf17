#include "media/export_job/export_probes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "media/export_job/export_job.h"
#include "media/testing/generated_media.h"
#include "media/testing/qt_await.h"
#include "media/testing/refusal.h"

namespace kavro {
namespace {

using kavro::testing::await;

TEST(ExportedDuration, WithinOneHundredFiftyMillisecondsPasses) {
    const struct {
        const char* output;
        std::int64_t expectedMs;
        bool matches;
    } cases[] = {
        {"10.000000\n", 10'000, true},
        {"9.850000\n", 10'000, true},
        {"9.849000\n", 10'000, false},
        {"10.150000", 10'000, true},
        {"10.151000", 10'000, false},
        {"N/A\n", 10'000, false},
        {"", 0, false},
        {"nan", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exportedDurationMatches(c.output, c.expectedMs), c.matches)
            << c.output << " vs " << c.expectedMs;
    }
}

TEST(ExportedDuration, ChecksTheFileThroughFfprobe) {
    QTemporaryDir folder;
    const QString video = kavro::testing::makeVideoWithoutSound(folder.path(), "two.mp4", 2.0);
    await(checkExportedDuration(video, 2100));
    EXPECT_EQ(kavro::testing::refusalOf(checkExportedDuration(video, 2151)), "Durée exportée incohérente.");
    EXPECT_EQ(kavro::testing::refusalOf(checkExportedDuration(folder.path() + "/none.mp4", 2000)),
              "Durée exportée incohérente.");
}

TEST(ExportProbes, PixelFormatAndSoundOfTheMedia) {
    QTemporaryDir folder;
    const QString withSound = kavro::testing::makeVideoWithSound(folder.path());
    const QString rgb = kavro::testing::makeMedia(
        folder.path(), "rgb.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=0.2", "-c:v", "ffv1", "-pix_fmt", "gbrp"});
    EXPECT_TRUE(await(hasSupportedPixelFormat(withSound)));
    EXPECT_FALSE(await(hasSupportedPixelFormat(rgb)));
    EXPECT_FALSE(await(hasSupportedPixelFormat(kavro::testing::makeCorruptFile(folder.path()))));
    EXPECT_TRUE(await(probeAudioStream(withSound)));
    EXPECT_FALSE(await(probeAudioStream(rgb)));
    EXPECT_EQ(kavro::testing::refusalOf(
                  probeAudioStream(kavro::testing::makeCorruptFile(folder.path(), "bad.mp4"))),
              "Analyse du média impossible.");
}

// This machine has no NVENC: the test encode fails and the export falls back to libx264. The
// slower mode never tries it.
TEST(ExportProbes, HardwareEncoderIsAbsentHereAndNeverTriedInTheSlowerMode) {
    kavro::testing::testApplication();
    EXPECT_FALSE(await(probeHardwareEncoder({1280, 720, 25, true})));
    EXPECT_FALSE(await(probeHardwareEncoder({1280, 720, 25, true})));  // the memo's shared answer
    EXPECT_FALSE(await(probeHardwareEncoder({1920, 1080, 30, false})));
}

TEST(ExportProbes, TakenPathsIncludeDanglingLinks) {
    QTemporaryDir folder;
    const QString file = kavro::testing::makeCorruptFile(folder.path(), "file.mp4");
    ASSERT_TRUE(QFile::link(folder.path() + "/nothing", folder.path() + "/link.mp4"));
    EXPECT_TRUE(isPathTaken(file));
    EXPECT_TRUE(isPathTaken(folder.path() + "/link.mp4"));
    EXPECT_TRUE(isPathTaken(folder.path()));
    EXPECT_FALSE(isPathTaken(folder.path() + "/free.mp4"));
}

}  // namespace
}  // namespace kavro
