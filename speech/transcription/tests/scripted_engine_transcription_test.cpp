/*
 * Runs whole transcription jobs whose recognition is fixed by a script, so that cue texts and
 * times can be compared exactly. Each test passes its script to services(), starts a job on the
 * generated sound and lets the event loop run until the state is idle. One job runs to its end,
 * the other is cancelled on the way.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/testing/test_files.h"
#include "speech/transcription/local_transcription_state.h"
#include "speech/transcription/speech_engine_library.h"

namespace kavro {
namespace {

// The whole road: model installed from its asset, audio extracted by ffmpeg from a generated sound,
// recognition by the engine library (its scripted recogniser reads the "model" as a script), cues.
class ScriptedEngineTranscription : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        QProcess ffmpeg;
        // The three seconds of sound match the 0 to 3000 ms range that both tests ask for.
        ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                "sine=frequency=300:duration=3", temp.filePath("parole.wav")});
        ASSERT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0);
        QDir(temp.path()).mkpath("kavro-audio");
    }

    // The expected digest is computed from the script itself, so the script passes the model check
    // like a genuine model. The file must be written before the job starts, since the job installs
    // it from there.
    TranscriptionServices services(const QByteArray& script) {
        EXPECT_TRUE(testing::writeFileBytes(temp.filePath("ggml-tiny.bin"), script));
        return {std::make_shared<FfmpegAudioExtractor>(QString(), temp.filePath("kavro-audio")),
                [] { return std::make_unique<SpeechEngineLibrary>(); },
                {temp.filePath("ggml-tiny.bin"), temp.filePath("ai"), testing::sha256Hex(script)}};
    }

    static bool waitUntilIdle(const LocalTranscriptionState& state) {
        return QTest::qWaitFor([&] { return !state.running(); }, 20'000);
    }

    QTemporaryDir temp;
};

TEST_F(ScriptedEngineTranscription, GivesTheCuesOfTheRecognisedSegments) {
    LocalTranscriptionState state(
        services("kavro-scripted-recogniser\nwindow 0\nprogress 50\n"
                 "segment 0 150  Bonjour tout le monde\nsegment 150 290 Deuxième\n"));
    state.runLocalTranscription({temp.filePath("parole.wav"), 0, 3000, "fr", false});
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Transcription terminée. Relisez et corrigez les sous-titres.");
    ASSERT_EQ(state.cues().size(), 2u);
    EXPECT_EQ(state.cues()[0], (SubtitleCue{0, 1500, "Bonjour tout le monde"}));
    EXPECT_EQ(state.cues()[1], (SubtitleCue{1500, 2900, "Deuxième"}));
    EXPECT_TRUE(testing::filesIn(temp.filePath("kavro-audio")).isEmpty());
}

TEST_F(ScriptedEngineTranscription, ACancelStopsTheRecognition) {
    LocalTranscriptionState state(
        services("kavro-scripted-recogniser\nwindow 0\nhold-until-cancel\n"
                 "segment 0 100 partiel\n"));
    state.runLocalTranscription({temp.filePath("parole.wav"), 0, 3000, "auto", true});
    // Waiting for this status puts the cancel after the job has reached the recognition stage; a
    // cancel right after the start would test something else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.status() == "Transcription locale en cours…"; }, 20'000));
    state.cancelLocalTranscription();
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Transcription annulée.");
    // The script does hold a segment, "partiel", but a cancelled job must give no cues.
    EXPECT_TRUE(state.cues().empty());
    EXPECT_TRUE(testing::filesIn(temp.filePath("kavro-audio")).isEmpty());
}

}  // namespace
}  // namespace kavro
