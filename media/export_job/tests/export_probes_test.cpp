/*
 * Checks the probes that judge an export's sources and result. The first tests feed literal
 * ffprobe text to the parsers, so exact shapes and stream orders can be covered without media.
 * Later tests run the asynchronous probes on generated files and wait for each future. The
 * remaining ones cover the hardware encoder and whether an output path is free.
 */
#include "media/export_job/export_probes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "media/export_job/export_job.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using kavro::testing::await;

// The duration is the last output time the final run reported.
TEST(ExportedDuration, WithinOneHundredFiftyMillisecondsPasses) {
    // The tolerance includes both ends: 9.85 s is 150 ms short of 10,000 ms and passes, 9.849 s is
    // 151 ms short and does not. A missing or NaN duration never matches, even when 0 ms is
    // expected.
    const struct {
        std::optional<double> seconds;
        std::int64_t expectedMs;
        bool matches;
    } cases[] = {
        {10.0, 10'000, true},     {9.85, 10'000, true},     {9.849, 10'000, false},
        {10.15, 10'000, true},    {10.151, 10'000, false},  {std::nullopt, 10'000, false},
        {std::nullopt, 0, false}, {std::nan(""), 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exportedDurationMatches(c.seconds, c.expectedMs), c.matches)
            << c.seconds.value_or(-1) << " vs " << c.expectedMs;
    }
}

// Non-square pixels and a turned picture count with the shape they are shown in.
TEST(ExportProbes, ThePictureFillsTheFrameWhenItsShownShapeIsTheFrames) {
    // Shape is compared, not size, so 1280x720 fills a 1920x1080 frame. With 4:3 pixels, 1440
    // columns show as 1440 * 4 / 3 = 1920, which fits; with square pixels they don't. A rotation
    // of -90 swaps 1080x1920 into 1920x1080, while 180 leaves the sides as they are. An "N/A"
    // pixel ratio counts as square, and empty output fills nothing.
    const struct {
        const char* output;
        bool fills;
    } cases[] = {
        {"width=1920\nheight=1080\nsample_aspect_ratio=1:1\npix_fmt=yuv420p\n", true},
        {"width=1280\nheight=720\nsample_aspect_ratio=N/A\npix_fmt=yuv420p\n", true},
        {"width=1440\nheight=1080\nsample_aspect_ratio=4:3\npix_fmt=yuv420p\n", true},
        {"width=1440\nheight=1080\nsample_aspect_ratio=1:1\npix_fmt=yuv420p\n", false},
        {"width=1080\nheight=1920\nsample_aspect_ratio=1:1\npix_fmt=yuv420p\n", false},
        {"width=1080\nheight=1920\nsample_aspect_ratio=1:1\npix_fmt=yuv420p\nrotation=-90\n", true},
        {"width=1920\nheight=1080\nsample_aspect_ratio=1:1\npix_fmt=yuv420p\nrotation=180\n", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(videoStreamFitOf(c.output, 1920, 1080).fillsFrame, c.fills) << c.output;
    EXPECT_TRUE(videoStreamFitOf(cases[0].output, 1920, 1080).singleClipFormat);
}

// The first video stream tells the picture (turned as its side data says), any audio stream the
// sound, in whatever order.
TEST(ExportProbes, OneProbeTellsThePictureAndTheSound) {
    // The trailing 64x64 gbrp stream is there to catch a parser that lets a later video stream
    // replace the first: both fit flags would then turn false.
    const QByteArray soundFirst =
        "[STREAM]\ncodec_type=audio\n[/STREAM]\n[STREAM]\ncodec_type=video\nwidth=1080\nheight=1920\n"
        "sample_aspect_ratio=1:1\npix_fmt=yuv420p\n[SIDE_DATA]\nrotation=-90\n[/SIDE_DATA]\n[/STREAM]\n"
        "[STREAM]\ncodec_type=video\nwidth=64\nheight=64\npix_fmt=gbrp\n[/STREAM]\n";
    const VideoMedia media = videoMediaOf(soundFirst, 1920, 1080);
    EXPECT_TRUE(media.hasAudio);
    EXPECT_TRUE(media.fit.singleClipFormat);
    EXPECT_TRUE(media.fit.fillsFrame);
    // The two flags are independent: gbrp rules out the single clip format, yet a square picture
    // still fills a square frame.
    const VideoMedia silent =
        videoMediaOf("[STREAM]\ncodec_type=video\nwidth=64\nheight=64\npix_fmt=gbrp\n[/STREAM]\n", 64, 64);
    EXPECT_FALSE(silent.hasAudio || silent.fit.singleClipFormat);
    EXPECT_TRUE(silent.fit.fillsFrame);
    // Without a video stream neither fit flag may be set.
    const VideoMedia sound = videoMediaOf("[STREAM]\ncodec_type=audio\n[/STREAM]\n", 64, 64);
    EXPECT_TRUE(sound.hasAudio);
    EXPECT_FALSE(sound.fit.singleClipFormat || sound.fit.fillsFrame);
}

TEST(ExportProbes, PixelFormatAndSoundOfTheMedia) {
    QTemporaryDir folder;
    const QString withSound = kavro::testing::makeVideoWithSound(folder.path());
    // A square, silent RGB clip, so all three flags are false against 1280x720; against 1280x1280
    // the same file fills the frame.
    const QString rgb = kavro::testing::makeMedia(
        folder.path(), "rgb.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=0.2", "-c:v", "ffv1", "-pix_fmt", "gbrp"});
    const VideoMedia sound = await(probeVideoMedia(withSound, 1280, 720));
    EXPECT_TRUE(sound.fit.singleClipFormat);
    EXPECT_TRUE(sound.hasAudio);
    const VideoMedia picture = await(probeVideoMedia(rgb, 1280, 720));
    EXPECT_FALSE(picture.fit.singleClipFormat || picture.fit.fillsFrame || picture.hasAudio);
    EXPECT_TRUE(await(probeVideoMedia(rgb, 1280, 1280)).fit.fillsFrame);
    // An unreadable file must fail the future with the user's message, not come back as media
    // without picture or sound.
    EXPECT_EQ(
        kavro::testing::refusalOf(probeVideoMedia(kavro::testing::makeCorruptFile(folder.path()), 1280, 720)),
        "Analyse du média impossible.");
    EXPECT_TRUE(await(probeAudioStream(withSound)));
    EXPECT_FALSE(await(probeAudioStream(rgb)));
    EXPECT_EQ(kavro::testing::refusalOf(
                  probeAudioStream(kavro::testing::makeCorruptFile(folder.path(), "bad.mp4"))),
              "Analyse du média impossible.");
}

// This machine has no NVENC: the test encode fails and the export falls back to libx264. The
// slower mode never tries it.
TEST(ExportProbes, HardwareEncoderIsAbsentHereAndNeverTriedInTheSlowerMode) {
    kavro::testing::ensureTestApplication<QCoreApplication>();
    // This depends on the machine: where the NVENC test encode succeeds, this expectation and the
    // next one fail.
    EXPECT_FALSE(await(probeHardwareEncoder({1280, 720, 25, true})));
    EXPECT_FALSE(await(probeHardwareEncoder({1280, 720, 25, true})));  // the memo's shared answer
    EXPECT_FALSE(await(probeHardwareEncoder({1920, 1080, 30, false})));
}

TEST(ExportProbes, TakenPathsIncludeDanglingLinks) {
    QTemporaryDir folder;
    const QString file = kavro::testing::makeCorruptFile(folder.path(), "file.mp4");
    // The link's target doesn't exist. QFile::exists follows links and would call this path free,
    // so a plain existence check isn't enough.
    ASSERT_TRUE(QFile::link(folder.path() + "/nothing", folder.path() + "/link.mp4"));
    EXPECT_TRUE(isPathTaken(file));
    EXPECT_TRUE(isPathTaken(folder.path() + "/link.mp4"));
    // A folder takes the path as much as a file does.
    EXPECT_TRUE(isPathTaken(folder.path()));
    EXPECT_FALSE(isPathTaken(folder.path() + "/free.mp4"));
}

}  // namespace
}  // namespace kavro
