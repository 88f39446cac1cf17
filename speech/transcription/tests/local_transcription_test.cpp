/*
 * Runs whole transcription jobs through LocalTranscriptionState, with a fake engine library and,
 * but for one test, a fake audio extractor. The state opens the library through the real
 * SpeechEngineLibrary while the FakeEngine of the fixture steers the same loaded copy, so both
 * sides see one set of variables. A test scripts the engine, starts a job, lets the event loop run
 * until the state is idle, then checks status, cues, call counts and leftover files. Holding the
 * engine or the extractor freezes a job at a known point, where it can be cancelled, destroyed or
 * met by a second job.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "document/format_error.h"
#include "platform/testing/test_files.h"
#include "speech/transcription/local_transcription_state.h"
#include "speech/transcription/speech_engine_library.h"

namespace kavro {
namespace {

using testing::filesIn;

// The controls of the stand-in engine beside this executable, in the library the job opens.
class FakeEngine {
public:
    // The same path as SpeechEngineLibrary uses by default; another copy of the file would have
    // its own variables, and the controls would steer nothing.
    FakeEngine() : library_(QCoreApplication::applicationDirPath() + "/libkavro_engine.so") {
        if (!library_.load()) throw std::runtime_error(library_.errorString().toStdString());
        // The library stays loaded with its variables from test to test, so each fixture starts by
        // clearing them.
        call<void (*)()>("fake_reset")();
    }
    // To be set before the job starts: the engine writes the transcript early in the job and reads
    // the result at its end.
    void script(const char* transcript, int result) {
        call<void (*)(const char*, int)>("fake_script")(transcript, result);
    }
    void hold(bool on) { call<void (*)(int)>("fake_hold")(on ? 1 : 0); }
    void setProgress(int percent) { call<void (*)(int)>("fake_set_progress")(percent); }
    // True once a job has written its transcript, so from then on a partial output file exists.
    bool entered() { return call<int (*)()>("fake_entered")() != 0; }
    int prepareCalls() { return call<int (*)()>("fake_prepare_calls")(); }
    int transcribeCalls() { return call<int (*)()>("fake_transcribe_calls")(); }
    int cancelCalls() { return call<int (*)()>("fake_cancel_calls")(); }
    // This and the three below read plain buffers that the job fills on its worker, so they are
    // read once the job is over.
    QString lastLanguage() { return call<const char* (*)()>("fake_last_language")(); }
    QString lastModel() { return call<const char* (*)()>("fake_last_model")(); }
    QString lastAudio() { return call<const char* (*)()>("fake_last_audio")(); }
    QString lastOutput() { return call<const char* (*)()>("fake_last_output")(); }
    // The hook serves one prepare only; the engine forgets it before calling it.
    void onPrepare(void (*hook)(void*), void* user) {
        call<void (*)(void (*)(void*), void*)>("fake_on_prepare")(hook, user);
    }

private:
    template <typename F>
    F call(const char* name) {
        // Gives the export as a function pointer of the type F, which the caller then calls.
        // Nothing checks F against the C signature, so both must be changed together.
        auto function = reinterpret_cast<F>(library_.resolve(name));
        if (!function) throw std::runtime_error(name);
        return function;
    }
    QLibrary library_;
};

// Writes a few bytes of "audio" into the job's folder; can be held (until released or cancelled) or
// made to refuse.
class FakeExtractor : public AudioExtractor {
public:
    explicit FakeExtractor(QString folder) : folder_(std::move(folder)) {}

    QString extractTranscriptionAudio(const QString&, std::int64_t, std::int64_t,
                                      const std::atomic_bool& cancelled) override {
        // Counted before the wait, so a test that sees calls > 0 knows that the extraction has
        // begun.
        ++calls;
        while (held && !cancelled) QThread::msleep(1);
        if (!refusal.empty()) throw FormatError(refusal);
        // Once cancelled, a held extraction still writes its file and returns normally. Removing
        // that file is left to the job, which is what the tests check.
        const QString path = folder_ + "/" + QString::number(calls) + ".f32";
        EXPECT_TRUE(testing::writeFileBytes(path, QByteArray(64, '\0')));
        return path;
    }

    // Atomic because the test changes or reads them while the extraction runs on another thread.
    std::atomic_bool held{false};
    std::atomic_int calls{0};
    // A plain string, so it is set before the job starts.
    std::string refusal;

private:
    QString folder_;
};

// Gives each test its own model, audio folder and reset engine. The audio folder receives both the
// extracted audio and the transcript, so one look at it shows whether a job cleaned up.
class LocalTranscription : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        QDir(temp.path()).mkpath("kavro-audio");
        EXPECT_TRUE(testing::writeFileBytes(temp.filePath("ggml-tiny.bin"), "model"));
        // Made here and not with the fixture, since the audio folder lies in `temp` and `temp`
        // must be valid first.
        extractor = std::make_shared<FakeExtractor>(audioFolder());
    }

    QString audioFolder() const { return temp.filePath("kavro-audio"); }

    // Without a factory the job gets the real SpeechEngineLibrary, which finds the fake library
    // beside the executable. The model's package folder stays empty, so the model file is verified
    // and installed as in prepareWhisperModel.
    TranscriptionServices services(SpeechEngineFactory engines = {}) {
        if (!engines) engines = [] { return std::make_unique<SpeechEngineLibrary>(); };
        return {extractor,
                engines,
                {temp.filePath("ggml-tiny.bin"), temp.filePath("ai"), testing::sha256Hex("model")}};
    }

    // Starts a job and records every status it shows.
    void start(LocalTranscriptionState& state,
               TranscriptionRequest request = {"/media/clip.mp4", 2000, 9000, "fr", false}) {
        QObject::connect(&state, &LocalTranscriptionState::changed, &state, [this, &state] {
            // The signal can come again with the same status, for instance when only the progress
            // moves; recording changes alone keeps the expected lists short and independent of
            // timing.
            if (statuses.isEmpty() || statuses.last() != state.status()) statuses.append(state.status());
        });
        state.runLocalTranscription(request);
    }

    static bool waitUntilIdle(const LocalTranscriptionState& state) {
        // qWaitFor keeps the event loop running, which a plain sleep would not. False after ten
        // seconds.
        return QTest::qWaitFor([&] { return !state.running(); }, 10'000);
    }

    void expectNoJobFiles() {
        // A folder that is gone would also list no files, so its existence is checked first.
        EXPECT_TRUE(QDir(audioFolder()).exists());
        EXPECT_TRUE(filesIn(audioFolder()).isEmpty()) << filesIn(audioFolder()).join(", ").toStdString();
    }

    QTemporaryDir temp;
    FakeEngine engine;
    std::shared_ptr<FakeExtractor> extractor;
    QStringList statuses;
};

// The statuses of a job in their usual order, with the two of a cancel before the final one.
const QString kPreparing = "Préparation du modèle et de l’audio…";
const QString kRecognising = "Transcription locale en cours…";
const QString kCancelling = "Annulation en cours…";
const QString kCancelled = "Transcription annulée.";
const QString kDone = "Transcription terminée. Relisez et corrigez les sous-titres.";

TEST_F(LocalTranscription, StartsIdle) {
    LocalTranscriptionState state(services());
    EXPECT_FALSE(state.running());
    EXPECT_EQ(state.status(), "Transcription locale, sans abonnement ni transfert de votre média.");
    EXPECT_TRUE(state.cues().empty());
    EXPECT_EQ(state.progress(), 0.0);
}

TEST_F(LocalTranscription, TurnsTheTranscriptIntoCuesAndShowsEachStep) {
    // The text begins with a space and the lines end in CR LF; neither may reach the cues.
    engine.script("0\t1200\t Bonjour à tous\r\n1500\t2600\t Deuxième phrase\r\n", 1);
    LocalTranscriptionState state(services());
    QSignalSpy finished(&state, &LocalTranscriptionState::finished);
    start(state);
    // Still running when the start returns: the work goes on behind the event loop.
    EXPECT_TRUE(state.running());
    ASSERT_TRUE(waitUntilIdle(state));

    EXPECT_EQ(statuses, (QStringList{kPreparing, kRecognising, kDone}));
    ASSERT_EQ(state.cues().size(), 2u);
    // The request starts at 2000 ms, yet the cue starts at 0: cue times count from the start of
    // the extracted sound.
    EXPECT_EQ(state.cues()[0], (SubtitleCue{0, 1200, "Bonjour à tous"}));
    // The fake engine's own progress stayed at 0, so the final 1.0 comes from the state.
    EXPECT_EQ(state.progress(), 1.0);
    EXPECT_EQ(finished.count(), 1);

    EXPECT_EQ(engine.lastLanguage(), "fr");
    // The engine gets the installed copy, named after its digest, not the shipped file.
    EXPECT_EQ(engine.lastModel(), temp.filePath("ai/whisper-tiny-") + testing::sha256Hex("model") + ".bin");
    EXPECT_EQ(QFileInfo(engine.lastAudio()).absolutePath(), audioFolder());
    EXPECT_EQ(QFileInfo(engine.lastOutput()).absolutePath(), audioFolder());
    EXPECT_TRUE(QFileInfo(engine.lastOutput()).fileName().startsWith("kavro-"));
    EXPECT_TRUE(engine.lastOutput().endsWith(".tsv"));
    expectNoJobFiles();
}

TEST_F(LocalTranscription, AsksForTranslationWithThePrefix) {
    engine.script("0\t1000\tHello\r\n", 1);
    LocalTranscriptionState state(services());
    start(state, {"/media/clip.mp4", 0, 1000, "auto", true});
    ASSERT_TRUE(waitUntilIdle(state));
    // The engine call has no argument for translation, so the wish travels in the language: "auto"
    // becomes "translate:auto".
    EXPECT_EQ(engine.lastLanguage(), "translate:auto");
}

TEST_F(LocalTranscription, ShowsTheEnginesProgressAsItComes) {
    engine.script("0\t1000\tun\r\n", 1);
    engine.hold(true);
    LocalTranscriptionState state(services());
    start(state);
    // Waiting for the job to be entered matters: prepare sets the progress to 0 and would wipe out
    // a value set earlier.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.entered(); }, 10'000));
    for (int percent : {30, 75}) {
        engine.setProgress(percent);
        // Exact comparison of doubles: 30 must come out as the same 30 / 100.0 that is computed
        // here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state.progress() == percent / 100.0; }, 5'000)) << percent;
        EXPECT_TRUE(state.running());
    }
    engine.hold(false);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.progress(), 1.0);
    EXPECT_EQ(state.status(), kDone);
}

// One ending of the engine: what it writes, what it returns and the status the user then sees.
struct OutcomeCase {
    const char* name;
    const char* transcript;
    int result;
    const char* status;
};

// Found by GoogleTest through the argument's type; a failure then shows the case's name instead of
// raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class LocalTranscriptionOutcomes : public LocalTranscription,
                                   public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LocalTranscriptionOutcomes, EndWithTheirStatusAndNoFiles) {
    engine.script(GetParam().transcript, GetParam().result);
    LocalTranscriptionState state(services());
    start(state);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), QString::fromUtf8(GetParam().status));
    EXPECT_TRUE(state.cues().empty());
    expectNoJobFiles();
}

// Result 1 with nothing to read means no speech, not a failure. Results -1 and -2 come with a
// readable line, which must not become a cue, and the unknown 7 counts as a failure. The last two
// return 1, but one line lacks its text field and the other lasts only 20 ms.
INSTANTIATE_TEST_SUITE_P(
    Engine, LocalTranscriptionOutcomes,
    ::testing::Values(
        OutcomeCase{"no_speech", "", 1, "Aucune parole détectée."},
        OutcomeCase{"blank_lines_only", "\r\n\r\n", 1, "Aucune parole détectée."},
        OutcomeCase{"failed", "0\t1000\tpartiel\r\n", -1, "Transcription impossible sur cet appareil."},
        OutcomeCase{"unknown_result", "", 7, "Transcription impossible sur cet appareil."},
        OutcomeCase{"engine_cancelled", "0\t1000\tpartiel\r\n", -2, "Transcription annulée."},
        OutcomeCase{"invalid_transcript", "0\t1000\r\n", 1, "Transcription invalide."},
        OutcomeCase{"too_short_segment", "0\t20\tmot\r\n", 1, "Segment trop court ou trop long."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalTranscription, AnExtractionRefusalShowsItsMessageWithoutTheEngine) {
    extractor->refusal = "Aucune piste audio exploitable.";
    LocalTranscriptionState state(services());
    start(state);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Aucune piste audio exploitable.");
    // The engine is prepared only after the audio is there, so a refusal leaves it untouched for
    // other panels.
    EXPECT_EQ(engine.prepareCalls(), 0);
    expectNoJobFiles();
}

TEST_F(LocalTranscription, TheSpanLimitOfTheRealExtractorIsAStatus) {
    TranscriptionServices withFfmpeg = services();
    // The real extractor replaces the fake one. The empty span 1000 to 1000 is refused before
    // ffmpeg starts, so the media file need not exist.
    withFfmpeg.audioExtractor = std::make_shared<FfmpegAudioExtractor>(QString(), audioFolder());
    LocalTranscriptionState state(withFfmpeg);
    start(state, {"/media/clip.mp4", 1000, 1000, "auto", false});
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Sélectionnez au maximum deux heures pour la transcription.");
}

TEST_F(LocalTranscription, ACorruptModelStopsTheJob) {
    // Nothing is installed yet, so the job must read the shipped file, whose digest is no longer
    // that of "model".
    EXPECT_TRUE(testing::writeFileBytes(temp.filePath("ggml-tiny.bin"), "damaged"));
    LocalTranscriptionState state(services());
    start(state);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Modèle local non conforme. Réinstallez Kavro.");
    // The model is verified first; a long extraction is not spent on a job that cannot run.
    EXPECT_EQ(extractor->calls, 0);
}

TEST_F(LocalTranscription, AMissingEngineLibraryGivesTheGeneralMessage) {
    // The temporary folder holds no engine library, so opening it throws SpeechEngineUnavailable,
    // whose technical text must not reach the status.
    LocalTranscriptionState state(
        services([this] { return std::make_unique<SpeechEngineLibrary>(temp.path()); }));
    start(state);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(),
              "Le moteur local est indisponible ou le média ne contient pas de piste audio exploitable.");
    expectNoJobFiles();
}

TEST_F(LocalTranscription, AJobOfAnotherPanelKeepsTheEngineBusy) {
    engine.script("0\t1000\tpremier\r\n", 1);
    // Keeps the first job inside the engine, where prepare answers 0 to the second.
    engine.hold(true);
    LocalTranscriptionState first(services());
    first.runLocalTranscription({"/media/a.mp4", 0, 1000, "fr", false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.entered(); }, 10'000));

    LocalTranscriptionState second(services());
    start(second);
    ASSERT_TRUE(waitUntilIdle(second));
    EXPECT_EQ(second.status(), "Le moteur local est déjà occupé.");
    // A cancel is process-wide: had the second job sent one while giving up, it would have ended
    // the first.
    EXPECT_EQ(engine.cancelCalls(), 0);
    // Both jobs share the extractor, whose counter gives their audio different names; the second
    // has already removed its own.
    EXPECT_EQ(filesIn(audioFolder()).size(), 2);  // only the first job's audio and transcript

    engine.hold(false);
    ASSERT_TRUE(waitUntilIdle(first));
    EXPECT_EQ(first.status(), kDone);
    expectNoJobFiles();
}

TEST_F(LocalTranscription, ASecondStartWhileRunningIsIgnored) {
    engine.script("0\t1000\tun\r\n", 1);
    engine.hold(true);
    LocalTranscriptionState state(services());
    start(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.entered(); }, 10'000));
    // Another file and language: had this request been taken up, the extractor would be called
    // twice.
    state.runLocalTranscription({"/media/other.mp4", 0, 5000, "en", false});
    EXPECT_EQ(extractor->calls, 1);
    engine.hold(false);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(engine.transcribeCalls(), 1);
    EXPECT_EQ(state.status(), kDone);
}

TEST_F(LocalTranscription, ACancelDuringPreparationNeverReachesTheEngine) {
    extractor->held = true;
    LocalTranscriptionState state(services());
    start(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return extractor->calls > 0; }, 10'000));
    // Also what lets the held extractor go on, since it watches the job's cancel flag.
    state.cancelLocalTranscription();
    // Checked without running the event loop: the status changes within the call itself.
    EXPECT_EQ(state.status(), kCancelling);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), kCancelled);
    EXPECT_EQ(statuses, (QStringList{kPreparing, kCancelling, kCancelled}));
    EXPECT_EQ(engine.prepareCalls(), 0);
    EXPECT_EQ(engine.cancelCalls(), 0);  // another panel's recognition would have been stopped
    expectNoJobFiles();
}

TEST_F(LocalTranscription, ACancelJustBeforePrepareIsNotLost) {
    engine.script("0\t1000\tun\r\n", 1);
    LocalTranscriptionState state(services());
    // The hook cancels from inside prepare, just before the engine clears its cancel request. The
    // engine therefore forgets this cancel, and the job ends as cancelled only if the state looks
    // at its own request again after prepare.
    engine.onPrepare(
        [](void* user) { static_cast<LocalTranscriptionState*>(user)->cancelLocalTranscription(); }, &state);
    start(state);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), kCancelled);
    EXPECT_EQ(engine.prepareCalls(), 1);
    EXPECT_EQ(engine.transcribeCalls(), 0);  // no recognition run to its end and then called cancelled
    expectNoJobFiles();
}

TEST_F(LocalTranscription, ACancelDuringRecognitionStopsTheEngine) {
    engine.script("0\t1000\tpartiel\r\n", 1);
    engine.hold(true);
    LocalTranscriptionState state(services());
    start(state);
    // Past this point the partial transcript is on disk and only a cancel ends the held job.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.entered(); }, 10'000));
    state.cancelLocalTranscription();
    EXPECT_EQ(state.status(), kCancelling);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(engine.cancelCalls(), 1);
    EXPECT_EQ(state.status(), kCancelled);
    EXPECT_TRUE(state.cues().empty());
    EXPECT_EQ(statuses, (QStringList{kPreparing, kRecognising, kCancelling, kCancelled}));
    expectNoJobFiles();  // the partial transcript too
}

TEST_F(LocalTranscription, ACancelWhileIdleOnlyRecordsTheRequest) {
    LocalTranscriptionState state(services());
    QSignalSpy changed(&state, &LocalTranscriptionState::changed);
    state.cancelLocalTranscription();
    // The request is kept although no job runs; the next start has to clear it, as the test below
    // shows.
    EXPECT_TRUE(state.cancelRequested());
    EXPECT_EQ(changed.count(), 0);
    // The engine may be running another panel's job, which an idle panel must not stop.
    EXPECT_EQ(engine.cancelCalls(), 0);
}

TEST_F(LocalTranscription, ANewJobClearsTheCancelAndThePreviousCues) {
    engine.script("0\t1000\tun\r\n", 1);
    LocalTranscriptionState state(services());
    // A request left over from before the start must not end the new job.
    state.cancelLocalTranscription();
    start(state);
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), kDone);
    engine.script("0\t1000\r\n", 1);
    state.runLocalTranscription({"/media/clip.mp4", 0, 1000, "fr", false});
    // The first job's cues are gone as soon as the second starts, so a failed job never shows the
    // cues of the one before.
    EXPECT_TRUE(state.cues().empty());
    ASSERT_TRUE(waitUntilIdle(state));
    EXPECT_EQ(state.status(), "Transcription invalide.");
}

TEST_F(LocalTranscription, DestroyingThePanelMidJobStopsItAndRemovesItsFiles) {
    engine.script("0\t1000\tpartiel\r\n", 1);
    engine.hold(true);
    {
        LocalTranscriptionState state(services());
        QSignalSpy changed(&state, &LocalTranscriptionState::changed);
        start(state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.entered(); }, 10'000));
        // Drops the signals of the start, so the count below covers dispose() alone.
        changed.clear();
        state.dispose();
        EXPECT_TRUE(state.disposed());
        EXPECT_EQ(changed.count(), 0);
        // Exactly one cancel, and the engine is still held, so this cancel is what ends the
        // recognition.
        EXPECT_EQ(engine.cancelCalls(), 1);
    }
    // No event loop runs between the end of the scope and this check, so the destructor must
    // itself wait for the job and remove its files.
    expectNoJobFiles();
    // The engine is free again for the next panel.
    engine.hold(false);
    // The hold outlives the panel; left on, it would keep the next job waiting until the test
    // times out.
    engine.script("0\t1000\tun\r\n", 1);
    LocalTranscriptionState next(services());
    start(next);
    ASSERT_TRUE(waitUntilIdle(next));
    EXPECT_EQ(next.status(), kDone);
}

TEST_F(LocalTranscription, DestroyingThePanelDuringPreparationRemovesItsFiles) {
    // Here dispose() is not called: the destructor alone must raise the cancel flag, or the held
    // extractor would never return.
    extractor->held = true;
    {
        LocalTranscriptionState state(services());
        start(state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return extractor->calls > 0; }, 10'000));
    }
    // The extractor writes its file after the cancel, so the destructor must wait for it before
    // cleaning up.
    expectNoJobFiles();
    EXPECT_EQ(engine.prepareCalls(), 0);
}

}  // namespace
}  // namespace kavro
