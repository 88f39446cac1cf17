/*
 * Runs renderSpeedMedia on generated sources and inspects the resulting files with ffprobe. The
 * tests cover length, streams and extension for video with sound, silent video and audio clips,
 * then the refusals. Lengths are compared with a tolerance, since encoded media rarely ends
 * exactly on the requested time.
 */
#include "media/speed_render/speed_render.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "document/tests/document_builders.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using kavro::testing::await;
using kavro::testing::refusalOf;

// "<duration>|<codec_type,codec_name per stream>" of a file.
QString describe(const QString& path) {
    QProcess probe;
    // p=0 and nk=1 drop section names and keys, leaving bare values such as "video" for the
    // contains checks.
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration:stream=codec_type", "-of",
                            "compact=p=0:nk=1", path});
    probe.waitForFinished(60'000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

double durationOf(const QString& path) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
    probe.waitForFinished(60'000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble();
}

class SpeedRenderTest : public ::testing::Test {
protected:
    // QProcess and the awaited futures rely on an application object, so it must exist before the
    // test body runs.
    void SetUp() override { kavro::testing::ensureTestApplication<QCoreApplication>(); }

    // Neither level is created here, so a successful render also shows that missing parents are
    // made.
    QString derived() const { return QDir(folder_.path()).absoluteFilePath("support/derived-media"); }

    QTemporaryDir folder_;
};

TEST_F(SpeedRenderTest, VideoTwiceAsFastLastsHalfTheSpanWithBothStreams) {
    const QString source = kavro::testing::makeVideoWithSound(folder_.path(), "source.mp4", 3.0);
    TimelineClip clip = test::clip("c1", "m1", 0, 2000);
    clip.startMs = 500;
    clip.endMs = 2500;
    const QString output = await(renderSpeedMedia(clip, 2.0, source, derived()));
    EXPECT_TRUE(output.startsWith(derived() + "/speed-")) << output.toStdString();
    EXPECT_TRUE(output.endsWith(".mp4"));
    // (2500 - 500) / 2.0 = 1000 ms. The whole 3 s source at this speed would last 1.5 s, so the
    // check also shows that the span was cut.
    EXPECT_NEAR(durationOf(output), 1.0, 0.1);
    const QString streams = describe(output);
    EXPECT_TRUE(streams.contains("video") && streams.contains("audio")) << streams.toStdString();
}

TEST_F(SpeedRenderTest, SilentVideoAndAudioClips) {
    const QString silent = kavro::testing::makeVideoWithoutSound(folder_.path(), "silent.mp4", 2.0);
    const QString output = await(renderSpeedMedia(test::clip("c1", "m1", 0, 2000), 0.5, silent, derived()));
    // A speed below 1 lengthens the result: 2000 / 0.5 = 4000 ms.
    EXPECT_NEAR(durationOf(output), 4.0, 0.15);
    EXPECT_FALSE(describe(output).contains("audio"));

    const QString tone = kavro::testing::makeTone(folder_.path(), "tone.wav", 2.0);
    // 4.0 is the highest speed allowed, and 2000 / 4.0 gives 500 ms.
    const QString sound =
        await(renderSpeedMedia(test::clip("a1", "s1", 0, 2000, "a1", ClipKind::audio), 4.0, tone, derived()));
    EXPECT_TRUE(sound.endsWith(".m4a"));
    EXPECT_NEAR(durationOf(sound), 0.5, 0.1);
    EXPECT_FALSE(describe(sound).contains("video"));
}

TEST_F(SpeedRenderTest, Refusals) {
    const QString source = kavro::testing::makeVideoWithoutSound(folder_.path(), "s.mp4", 1.0);
    const TimelineClip clip = test::clip("c1", "m1", 0, 1000);
    // 4.01 and 0.249 lie just outside the limits. NaN compares false with every number, so a check
    // for "too low or too high" alone would let it pass.
    for (const double speed : {4.01, 0.249, std::nan(""), 0.0}) {
        EXPECT_EQ(refusalOf(renderSpeedMedia(clip, speed, source, derived())), "Vitesse invalide.") << speed;
    }
    EXPECT_EQ(
        refusalOf(renderSpeedMedia(clip, 2.0, kavro::testing::makeCorruptFile(folder_.path()), derived())),
        "Analyse du média impossible.");
    // The corrupt source gets past the folder step and stops at the probe, so the folder must hold
    // no output file.
    EXPECT_EQ(QDir(derived()).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace kavro
