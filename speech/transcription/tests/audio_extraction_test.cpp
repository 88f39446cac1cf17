/*
 * Checks how sound is cut out of a media file by ffmpeg. The first tests need no process: they pin
 * the text of times, the argument list and the accepted spans. The FfmpegExtraction tests run the
 * real tool on small sources it generates itself, so ffmpeg must be on the search path. They then
 * look at the samples, at the message of each refusal and at what is left in the output folder.
 */
#include "speech/transcription/audio_extraction.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

// Passed by reference to runs that nobody cancels.
const std::atomic_bool kNotCancelled{false};

// At least one decimal is kept (3000 ms gives "3.0"), trailing zeros go (10 ms gives "0.01"), and
// large values never turn into an exponent.
TEST(AudioExtraction, SecondsAreWrittenShortestWithAPoint) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0.0"},
                                                          {1, "0.001"},
                                                          {10, "0.01"},
                                                          {1500, "1.5"},
                                                          {3000, "3.0"},
                                                          {7'200'000, "7200.0"},
                                                          {123'456'789, "123456.789"},
                                                          {216'000'000, "216000.0"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(secondsText(ms), QString(text)) << ms;
}

TEST(AudioExtraction, NumbersDoNotFollowTheLocale) {
    // A default-constructed QLocale copies the current default, which is put back at the end so
    // that later tests are not run in French.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Items 5 to 9 hold both times: the start 1,234,500 ms as "1234.5" and the length 1,236,000 -
    // 1,234,500 = 1500 ms as "1.5". A decimal comma would show here.
    EXPECT_EQ(transcriptionAudioArguments("file:/m.mp4", 1'234'500, 1'236'000, "/t/1.f32").mid(5, 5),
              (QStringList{"1234.5", "-i", "file:/m.mp4", "-t", "1.5"}));
    QLocale::setDefault(previous);
}

TEST(AudioExtraction, RunsFfmpegWithTheEighteenArguments) {
    // "-t" takes a length, not the end: 4500 - 1500 = 3000 ms gives "3.0".
    EXPECT_EQ(transcriptionAudioArguments("file:/m/clip.mp4", 1500, 4500, "/t/1.f32"),
              (QStringList{"-nostdin", "-v", "error", "-n", "-ss", "1.5", "-i", "file:/m/clip.mp4", "-t",
                           "3.0", "-vn", "-ar", "16000", "-ac", "1", "-f", "f32le", "/t/1.f32"}));
}

// The limit applies to the length, not to the end: 1000 to 7,201,000 is exactly 7,200,000 ms and
// passes, while one millisecond more, an empty span and a reversed one share a single message.
TEST(AudioExtraction, SpansOfMoreThanTwoHoursOrNothingAreRefused) {
    EXPECT_NO_THROW(requireTranscriptionSpan(0, 7'200'000));
    EXPECT_NO_THROW(requireTranscriptionSpan(1000, 7'201'000));
    for (const auto& [start, end] :
         {std::pair<std::int64_t, std::int64_t>{0, 7'200'001}, {5000, 5000}, {5000, 4000}}) {
        try {
            requireTranscriptionSpan(start, end);
            ADD_FAILURE() << start << ".." << end << " accepted";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Sélectionnez au maximum deux heures pour la transcription.");
        }
    }
}

// Sources and extracted audio live in separate folders, so a test can require the output folder to
// be empty although its source still exists.
class FfmpegExtraction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(media.isValid());
        ASSERT_TRUE(output.isValid());
    }

    // ffmpeg run on generated sources; `arguments` end with the output's name in the media folder.
    QString generate(const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} +
                                    arguments.mid(0, arguments.size() - 1) +
                                    QStringList{media.filePath(arguments.last())});
        // Throwing ends the test at once, so a source that was never made cannot be mistaken for a
        // refusal by the extractor.
        if (!process.waitForFinished(60'000) || process.exitCode() != 0)
            throw std::runtime_error("ffmpeg failed");
        return media.filePath(arguments.last());
    }

    // The refusal's message, or "accepted" when none came. Other exceptions pass through and fail
    // the test, so a fault of the tool never counts as a refusal.
    std::string refusalOf(const QString& path, std::int64_t start, std::int64_t end) {
        try {
            extractor.extractTranscriptionAudio(path, start, end, kNotCancelled);
        } catch (const FormatError& error) {
            return error.what();
        }
        return "accepted";
    }

    QTemporaryDir media;
    QTemporaryDir output;
    // Declared after `output`, whose path it takes while the fixture is being built.
    FfmpegAudioExtractor extractor{QString(), output.path()};
};

TEST_F(FfmpegExtraction, ExtractsTheSpanOfAClipWithSoundAsRawMonoFloats) {
    const QString clip = generate({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3", "-f",
                                   "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=3", "-c:v",
                                   "mpeg4", "-c:a", "aac", "-shortest", "clip avec son.mp4"});
    const QString audio = extractor.extractTranscriptionAudio(clip, 500, 2000, kNotCancelled);
    EXPECT_TRUE(audio.startsWith(output.path() + "/"));
    EXPECT_TRUE(audio.endsWith(".f32"));
    const QByteArray samples = testing::readFileBytes(audio);
    // 500 to 2000 ms is 1.5 s, and 1.5 x 16,000 = 24,000 floats of 4 bytes; the margin of 1600 is
    // 0.1 s.
    EXPECT_EQ(samples.size() % 4, 0);
    // 1.5 s at 16 kHz, give or take the encoder's frame edges.
    EXPECT_NEAR(samples.size() / 4, 24'000, 1'600);
    float peak = 0;
    for (qsizetype i = 0; i + 4 <= samples.size(); i += 4) {
        float sample = 0;
        // Copied out because the bytes need not be aligned for a float.
        std::memcpy(&sample, samples.constData() + i, 4);
        peak = std::max(peak, std::abs(sample));
    }
    // The lower bound rules out silence, the upper one samples in another format read as floats.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.5f);
}

TEST_F(FfmpegExtraction, AStillImageHasNoUsableSoundAndLeavesNothing) {
    const QString image =
        generate({"-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1", "image.png"});
    EXPECT_EQ(refusalOf(image, 0, 5000), "Aucune piste audio exploitable.");
    EXPECT_TRUE(testing::filesIn(output.path()).isEmpty());
}

TEST_F(FfmpegExtraction, AMissingFileHasNoUsableSound) {
    // Same message as for a picture: the user is not told whether the file or its sound is
    // missing.
    EXPECT_EQ(refusalOf(media.filePath("absent.mp4"), 0, 1000), "Aucune piste audio exploitable.");
    EXPECT_TRUE(testing::filesIn(output.path()).isEmpty());
}

TEST_F(FfmpegExtraction, AMediaNameIsNeverTakenForAProtocol) {
    // Relative names that look like protocols stay files of the current folder.
    EXPECT_EQ(refusalOf("lavfi:sine", 0, 1000), "Aucune piste audio exploitable.");
    EXPECT_EQ(refusalOf("concat:a|b", 0, 1000), "Aucune piste audio exploitable.");
}

TEST_F(FfmpegExtraction, SpansAreCheckedBeforeAnythingRuns) {
    // With a tool that cannot start, a FormatError can only come from the span check.
    FfmpegAudioExtractor missingTool("/nonexistent/ffmpeg", output.path());
    for (const auto& [start, end] : {std::pair<std::int64_t, std::int64_t>{0, 0}, {0, 7'200'001}}) {
        EXPECT_THROW(missingTool.extractTranscriptionAudio("/m.mp4", start, end, kNotCancelled), FormatError);
    }
}

TEST_F(FfmpegExtraction, AToolThatCannotStartIsAFaultNotARefusal) {
    FfmpegAudioExtractor missingTool("/nonexistent/ffmpeg", output.path());
    try {
        missingTool.extractTranscriptionAudio("/m.mp4", 0, 1000, kNotCancelled);
        FAIL() << "accepted";
    } catch (const FormatError&) {
        // FormatError carries text for the user; a missing tool must come as another kind of
        // error.
        FAIL() << "reported as a refusal";
    } catch (const std::runtime_error&) {
    }
}

TEST_F(FfmpegExtraction, ACancelledRunStopsAndLeavesNothing) {
    const QString sound = generate({"-f", "lavfi", "-i", "sine=duration=2", "sound.wav"});
    // Set before the call, so the test does not depend on how fast ffmpeg gets through two seconds
    // of sound.
    const std::atomic_bool cancelled{true};
    try {
        extractor.extractTranscriptionAudio(sound, 0, 2000, cancelled);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Transcription annulée.");
    }
    EXPECT_TRUE(testing::filesIn(output.path()).isEmpty());
}

}  // namespace
}  // namespace kavro
