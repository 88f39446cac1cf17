// Real recognition through the transcription job and the shipped engine beside this executable,
// on recordings of the pocketsphinx-testdata package, compared with what the package's own
// command-line decoder gives on the same files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/recogniser_build.h"
#include "platform/testing/test_files.h"
#include "speech/transcription/local_transcription_state.h"
#include "speech/transcription/speech_engine_library.h"

namespace kavro {
namespace {

const QString testData = QStringLiteral(KAVRO_POCKETSPHINX_TEST_DATA);
// An empty value makes SetUp skip every test of this fixture. Otherwise the folder serves both our
// engine and the command-line decoder, so both recognise with the same model.
const QString modelFolder = QString::fromUtf8(kInstalledSpeechModelFolder);

// Skipping empty parts makes an empty text give no words at all; otherwise it would give one empty
// word, which wordErrors would count as an insertion.
QStringList wordsOf(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Word-level edit distance: substitutions, insertions and deletions.
int wordErrors(const QStringList& reference, const QStringList& hypothesis) {
    // Only one row of the distance table is kept. After n reference words, row[j] is the cost of
    // turning them into the first j recognised words. For "ten of clubs" against "ten clubs" the
    // row goes 0 1 2, then 1 0 1, 2 1 1 and 3 2 1, so the result is 1, the missing "of".
    std::vector<int> row(static_cast<size_t>(hypothesis.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = static_cast<int>(j);
    for (const QString& word : reference) {
        // Holds the previous row's value one column to the left. It has to be saved before row[0]
        // is raised, because the row is overwritten in place.
        int diagonal = row[0];
        ++row[0];
        for (size_t j = 1; j < row.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (word == hypothesis[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// cards.transcription: "<s> ten of clubs  </s> (001)" per line.
QStringList cardsReferences() {
    QStringList references;
    const QString text = QString::fromUtf8(testing::readFileBytes(testData + "/cards/cards.transcription"));
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line.remove(QStringLiteral("<s>"));
        // If the end mark is missing, indexOf gives -1 and left(-1) keeps the whole line.
        line = line.left(line.indexOf(QStringLiteral("</s>")));
        references << line.simplified();
    }
    return references;
}

QString continuousDecoderText(const QString& wav) {
    QProcess decoder;
    // The decoder's log goes to /dev/null and the recognised text is read from standard output;
    // simplified() then joins its lines with single spaces, as wordsOf expects.
    decoder.start(QStringLiteral("pocketsphinx_continuous"),
                  {"-infile", wav, "-hmm", modelFolder + "/en-us", "-lm", modelFolder + "/en-us.lm.bin",
                   "-dict", modelFolder + "/cmudict-en-us.dict", "-logfn", "/dev/null"});
    if (!decoder.waitForFinished(600'000) || decoder.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(decoder.readAllStandardOutput()).simplified();
}

// A 16-bit mono WAV file lasts (size - 44 header bytes) / 32 ms at 16 kHz.
std::int64_t wavDurationMs(const QString& path) { return (QFileInfo(path).size() - 44) / 32; }

class PocketSphinxTranscription : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests can
        // rely on the recordings and the model folder being configured.
        if (modelFolder.isEmpty()) GTEST_SKIP() << "the engine is not built with PocketSphinx";
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QFileInfo::exists(testData + "/goforward.raw")) << "install pocketsphinx-testdata";
        // The extractor in services() works in this folder, and the tests list it afterwards to
        // see that no audio was left behind.
        QDir(temp.path()).mkpath("kavro-audio");
    }

    // goforward.raw (raw 16-bit samples at 16 kHz) as a media file, said `times` times.
    QString goForwardClip(int times) {
        const QString path = temp.filePath(QStringLiteral("goforward-%1.wav").arg(times));
        QProcess ffmpeg;
        // -stream_loop counts the extra rounds, hence times - 1: one saying passes 0, sixty pass
        // 59. Raw samples have no header, so format, rate and channel count must be given before
        // -i.
        ffmpeg.start("ffmpeg",
                     {"-nostdin", "-v", "error", "-y", "-stream_loop", QString::number(times - 1), "-f",
                      "s16le", "-ar", "16000", "-ac", "1", "-i", testData + "/goforward.raw", path});
        // The function returns a value, so the ASSERT macros, which need a void function, cannot
        // be used. GoogleTest reports the exception as a failure of the running test.
        if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0) throw std::runtime_error("ffmpeg");
        return path;
    }

    // Only packageFolder is filled in, so the job uses the installed model package directly and no
    // asset or digest is named.
    TranscriptionServices services() {
        SpeechModelLocation model;
        model.packageFolder = modelFolder;
        return {std::make_shared<FfmpegAudioExtractor>(QString(), temp.filePath("kavro-audio")),
                [] { return std::make_unique<SpeechEngineLibrary>(); }, model};
    }

    static bool waitUntilIdle(const LocalTranscriptionState& state) {
        // qWaitFor keeps processing Qt events while it polls, which the job needs to deliver its
        // results. It gives false after ten minutes, so callers must assert on the result before
        // they look at the state.
        return QTest::qWaitFor([&] { return !state.running(); }, 600'000);
    }

    QTemporaryDir temp;
};

TEST_F(PocketSphinxTranscription, RecognisesTheRecordingExactly) {
    const QString clip = goForwardClip(1);
    LocalTranscriptionState state(services());
    state.runLocalTranscription({clip, 0, wavDurationMs(clip), "auto", false});
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Transcription terminée. Relisez et corrigez les sous-titres.");
    // This one is an assertion because the next lines index the first cue.
    ASSERT_EQ(state.cues().size(), 1u);
    EXPECT_EQ(state.cues()[0].text, "go forward ten meters");
    EXPECT_GT(state.cues()[0].startMs, 0);
    EXPECT_LE(state.cues()[0].endMs, wavDurationMs(clip));
    EXPECT_EQ(state.progress(), 1.0);
    EXPECT_TRUE(testing::filesIn(temp.filePath("kavro-audio")).isEmpty());
}

// Our word error rate on the five cards recordings may be at most 5 points above the decoder's own.
TEST_F(PocketSphinxTranscription, MatchesTheCommandLineDecoderOnTheCardsRecordings) {
    const QStringList references = cardsReferences();
    ASSERT_EQ(references.size(), 5);
    int words = 0;
    int ourErrors = 0;
    int decoderErrors = 0;
    for (int i = 0; i < references.size(); ++i) {
        const QString wav = testData + QStringLiteral("/cards/%1.wav").arg(i + 1, 3, 10, QLatin1Char('0'));
        LocalTranscriptionState state(services());
        state.runLocalTranscription({wav, 0, wavDurationMs(wav), "en", false});
        ASSERT_TRUE(waitUntilIdle(state));
        // The words of all cues are joined into one list, so where the job splits a recording into
        // cues has no effect on the error count.
        QStringList ours;
        std::int64_t previousEnd = 0;
        for (const SubtitleCue& cue : state.cues()) {
            // Cues must come in time order without overlapping; one may start exactly where the
            // previous one ends.
            EXPECT_GE(cue.startMs, previousEnd);
            EXPECT_LE(cue.endMs, wavDurationMs(wav));
            previousEnd = cue.endMs;
            ours << wordsOf(cue.text);
        }
        const QStringList reference = wordsOf(references[i]);
        const QStringList decoder = wordsOf(continuousDecoderText(wav));
        words += reference.size();
        ourErrors += wordErrors(reference, ours);
        decoderErrors += wordErrors(reference, decoder);
        std::cout << "cards " << i + 1 << ": reference \"" << references[i].toStdString() << "\", ours \""
                  << ours.join(' ').toStdString() << "\", pocketsphinx_continuous \""
                  << decoder.join(' ').toStdString() << "\"\n";
    }
    // Errors and words are summed over all recordings before dividing, so a long recording weighs
    // more than a short one. With 20 reference words, for example, a single error is 5 points.
    // Insertions count too, so a rate can exceed 100.
    const double ourRate = 100.0 * ourErrors / words;
    const double decoderRate = 100.0 * decoderErrors / words;
    std::cout << "word error rate over " << words << " words: ours " << ourRate
              << " %, pocketsphinx_continuous " << decoderRate << " %\n";
    RecordProperty("our_word_error_rate", std::to_string(ourRate));
    RecordProperty("decoder_word_error_rate", std::to_string(decoderRate));
    EXPECT_LE(ourRate, decoderRate + 5.0);
}

// A long clip: the progress polled by the job rises, and a cancel in the middle ends the job.
TEST_F(PocketSphinxTranscription, ReportsProgressAndHonoursACancelMidJob) {
    // Sixty sayings make the job long enough to be cancelled while it is still running.
    const QString clip = goForwardClip(60);
    LocalTranscriptionState state(services());
    std::vector<double> seen;
    QObject::connect(&state, &LocalTranscriptionState::changed, [&] { seen.push_back(state.progress()); });
    state.runLocalTranscription({clip, 0, wavDurationMs(clip), "en", false});
    // Also stops waiting when the job ends early, so a failure shows at once in the next assertion
    // and not after the full ten minutes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.progress() >= 0.2 || !state.running(); }, 600'000));
    ASSERT_TRUE(state.running());
    state.cancelLocalTranscription();
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Transcription annulée.");
    EXPECT_TRUE(state.cues().empty());
    // Equal neighbours pass, as changed may be emitted without new progress. Since the list is
    // sorted, its last value is the highest, and the next check shows that completion was never
    // reported.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.back(), 1.0);
    EXPECT_TRUE(testing::filesIn(temp.filePath("kavro-audio")).isEmpty());
}

// French and translation are not in the US English model: the job's own failure.
TEST_F(PocketSphinxTranscription, RefusesFrenchAndTranslation) {
    const QString clip = goForwardClip(1);
    // "auto" without translation succeeds in RecognisesTheRecordingExactly, so the second pair is
    // refused because of the translate flag alone.
    for (const auto& [language, translate] : {std::pair{"fr", false}, std::pair{"auto", true}}) {
        LocalTranscriptionState state(services());
        state.runLocalTranscription({clip, 0, wavDurationMs(clip), language, translate});
        ASSERT_TRUE(waitUntilIdle(state));
        EXPECT_EQ(state.status(), "Transcription impossible sur cet appareil.") << language;
        EXPECT_TRUE(state.cues().empty());
    }
}

}  // namespace
}  // namespace kavro
