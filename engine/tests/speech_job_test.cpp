/*
 * Runs whole transcription jobs through the engine's exported functions, with a model file whose
 * text scripts what the recogniser does in each window. The fixture writes one second of audio and
 * an empty script, then prepares the engine; a test rewrites either file and calls transcribe
 * directly or on a second thread. Background tests steer the job by its progress value, by gate
 * files and by a cancel request. The outcome is read from the transcript and the return code: 1
 * done, -1 refused or failed, -2 cancelled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/tests/engine_exports.h"
#include "engine/tests/temp_folder.h"

namespace kavro::engine::testing {
namespace {

constexpr int64_t samplesPerSecond = 16'000;
constexpr int64_t windowSamples = 480'000;

// Waits for something another thread does; generous, so only a hung job ends the wait.
template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Raw audio as the application extracts it; sample i holds the value i, so a window shows where it
// was read from.
void writeAudio(const std::string& path, int64_t sampleCount) {
    std::vector<float> samples(static_cast<size_t>(sampleCount));
    // A float holds whole numbers exactly up to 16,777,216; the longest audio written this way has
    // 1,440,000 samples, so no index is rounded.
    for (int64_t i = 0; i < sampleCount; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i);
    writeText(path,
              std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
}

// Sets the size without writing data, and the file reads as zeros, so two hours of audio need no
// buffer here. A failed assertion leaves only this helper, not the calling test.
void writeSparse(const std::string& path, off_t size) {
    writeText(path, "");
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

std::string script(const std::string& body) { return "kavro-scripted-recogniser\n" + body; }

// Members are destroyed in reverse order, so job, declared last, waits for the background call
// before the paths and the folder go. The folder must stay first because the paths are built from
// it.
class SpeechJob : public ::testing::Test {
protected:
    SpeechJob() {
        writeAudio(audio, samplesPerSecond);
        writeText(model, script(""));
    }

    // Nothing may keep running after a test: every gate opens, the job is asked to stop, and the
    // job's future (a member) waits for it.
    ~SpeechJob() override {
        // A cancel does not release a job held at a gate, and an open gate does not release one
        // that waits for the cancel, so both are needed.
        for (const auto& gate : gates) openGate(gate);
        engine().aiCancel();
    }

    // A cancel request lasts until the next prepare, and the destructor above makes one after
    // every test. The check sits here because a fatal assertion cannot be used in a constructor.
    void SetUp() override { ASSERT_EQ(engine().aiPrepare(), 1); }

    static const EngineExports& engine() { return scriptedEngine(); }

    int32_t transcribe(const std::string& language = "fr") const {
        return engine().aiTranscribe(model.c_str(), audio.c_str(), language.c_str(), output.c_str());
    }

    // The async policy forces a real thread; a deferred call would run only at get(), and a wait
    // for progress would time out. The language is copied since the argument may be gone by then.
    void startInBackground(const std::string& language = "fr") {
        job = std::async(std::launch::async, [this, language] { return transcribe(language); });
    }

    // Only names a path where no file exists yet, which is a closed gate. Registering it lets the
    // destructor open it when a test stops early.
    std::string gate(const std::string& name) {
        gates.push_back(folder.file(name));
        return gates.back();
    }

    static void openGate(const std::string& path) {
        if (!pathExists(path)) writeText(path, "");
    }

    bool progressReaches(int32_t percent) const {
        return eventually([&] { return engine().aiProgress() >= percent; });
    }

    TempFolder folder;
    std::string audio = folder.file("audio.f32");
    std::string model = folder.file("model.bin");
    std::string output = folder.file("transcript.tsv");
    std::vector<std::string> gates;
    std::future<int32_t> job;
};

// Segment times count units of 10 ms from the start of their window: 100 to 250 in window 1
// becomes 30,000 + 1,000 = 31,000 to 32,500 ms. One space after the end time is the separator; a
// second one belongs to the text.
TEST_F(SpeechJob, WritesOneLinePerSegmentWithWindowOffsets) {
    writeAudio(audio, 40 * samplesPerSecond);
    writeText(model, script("window 0\n"
                            "segment 0 150  Bonjour à tous\n"
                            "segment 150 300 deux\\tmots\\r\\nici\n"
                            "echo-settings\n"
                            "window 1\n"
                            "segment 100 250 Suite\n"
                            "echo-settings\n"));
    ASSERT_EQ(transcribe(), 1);
    // Tab, CR and LF each become one space, hence two before "ici". The settings lines span their
    // whole window: the second has 640,000 - 480,000 = 160,000 samples. The thread count is the
    // machine's, held between 1 and 4; an unknown count of 0 gives 1.
    EXPECT_EQ(readText(output),
              "0\t1500\t Bonjour à tous\r\n"
              "1500\t3000\tdeux mots  ici\r\n"
              "0\t30000\ttranslate=0 language=fr threads=" +
                  std::to_string(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) +
                  " samples=480000 first=0 last=479999\r\n"
                  "31000\t32500\tSuite\r\n"
                  "30000\t40000\ttranslate=0 language=fr threads=" +
                  std::to_string(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) +
                  " samples=160000 first=480000 last=639999\r\n");
    EXPECT_EQ(engine().aiProgress(), 100);
}

// With 1,000 ms of audio, 900 to 2,000 is cut to 900 to 1,000, while 1,000 to 1,200 shrinks to
// nothing and is dropped. A text of one space is not empty, so 400 to 500 keeps its line.
TEST_F(SpeechJob, ClampsSegmentsToTheAudioAndDropsEmptyOnes) {
    writeText(model, script("window 0\n"
                            "segment 90 200 clamped to the end\n"
                            "segment 100 120 starts at the end\n"
                            "segment 10 20 \n"
                            "segment 30 30 no duration\n"
                            "segment 40 50  \n"));
    ASSERT_EQ(transcribe(), 1);
    EXPECT_EQ(readText(output), "900\t1000\tclamped to the end\r\n400\t500\t \r\n");
}

TEST_F(SpeechJob, RecognisingNothingLeavesAnEmptyTranscript) {
    ASSERT_EQ(transcribe(), 1);
    EXPECT_TRUE(pathExists(output));
    EXPECT_EQ(readText(output), "");
}

struct LanguageCase {
    const char* name;
    const char* language;
    const char* settings;  // nullptr: refused
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

class SpeechJobLanguage : public SpeechJob, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SpeechJobLanguage, ChoosesTranslationAndLanguageOrRefuses) {
    writeText(model, script("window 0\necho-settings\n"));
    const LanguageCase& c = GetParam();
    if (c.settings == nullptr) {
        EXPECT_EQ(transcribe(c.language), -1);
        EXPECT_FALSE(pathExists(output));
        return;
    }
    ASSERT_EQ(transcribe(c.language), 1);
    EXPECT_THAT(readText(output), ::testing::HasSubstr(c.settings));
}

// The expected settings end in a space so that they match the whole language code, not just its
// beginning. The names become part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Engine, SpeechJobLanguage,
    ::testing::Values(LanguageCase{"French", "fr", "translate=0 language=fr "},
                      LanguageCase{"Detect", "auto", "translate=0 language=auto "},
                      LanguageCase{"TranslateEnglish", "translate:en", "translate=1 language=en "},
                      LanguageCase{"TranslateDetected", "translate:auto", "translate=1 language=auto "},
                      LanguageCase{"PrefixAlone", "translate:", nullptr},
                      LanguageCase{"Unknown", "xx", nullptr}, LanguageCase{"Empty", "", nullptr},
                      LanguageCase{"CaseMatters", "FR", nullptr},
                      LanguageCase{"PrefixCaseMatters", "Translate:en", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case spoils one input of an otherwise valid job; the job refuses it before writing anything.
struct JobInputs {
    std::string model;
    std::string audio;
    std::string language;
    std::string output;
};

struct RefusalCase {
    const char* name;
    std::function<void(JobInputs&, const TempFolder&)> spoil;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class SpeechJobRefusal : public SpeechJob, public ::testing::WithParamInterface<RefusalCase> {};

// Sums up type and content for a before-and-after comparison. The link itself is examined, not its
// target, so a dangling link differs from a missing file. Only regular files are read, and a
// missing path gives a type of its own, not an exception.
std::string describeOutput(const std::string& path) {
    std::error_code ignored;
    const auto status = std::filesystem::symlink_status(path, ignored);
    const bool regular = status.type() == std::filesystem::file_type::regular;
    return std::to_string(static_cast<int>(status.type())) + ":" + (regular ? readText(path) : "");
}

TEST_P(SpeechJobRefusal, RefusesAndLeavesNothingBehind) {
    JobInputs in{model, audio, "fr", output};
    GetParam().spoil(in, folder);
    // Taken after the spoiling, since some cases put a file, folder or link at the output path
    // that the refusal must leave as it was.
    const bool outputExisted = pathExists(in.output);
    const std::string before = describeOutput(in.output);

    EXPECT_EQ(
        engine().aiTranscribe(in.model.c_str(), in.audio.c_str(), in.language.c_str(), in.output.c_str()),
        -1);
    EXPECT_EQ(pathExists(in.output), outputExisted);
    EXPECT_EQ(describeOutput(in.output), before);
    EXPECT_EQ(engine().aiPrepare(), 1) << "a refused job must not keep the engine";
}

// 460,800,004 bytes is one sample more than two hours, and six bytes are not a whole number of
// 4-byte samples. The malformed paths hold a lead byte without its continuation (C3 28), a
// surrogate (ED A0 80) and an overlong form (C0 AF).
INSTANTIATE_TEST_SUITE_P(
    Engine, SpeechJobRefusal,
    ::testing::Values(
        RefusalCase{"AudioOddSize", [](JobInputs& in, const TempFolder&) { writeText(in.audio, "123456"); }},
        RefusalCase{"AudioEmpty", [](JobInputs& in, const TempFolder&) { writeText(in.audio, ""); }},
        RefusalCase{"AudioBeyondTwoHours",
                    [](JobInputs& in, const TempFolder&) { writeSparse(in.audio, 460'800'004); }},
        RefusalCase{"AudioMissing",
                    [](JobInputs& in, const TempFolder& f) { in.audio = f.file("none.f32"); }},
        RefusalCase{"AudioIsAFolder",
                    [](JobInputs& in, const TempFolder& f) {
                        in.audio = f.file("folder");
                        std::filesystem::create_directory(in.audio);
                    }},
        RefusalCase{"AudioIsAPipe",
                    [](JobInputs& in, const TempFolder& f) {
                        // Opening a pipe for reading normally blocks until a writer appears, so
                        // this case also shows that the job does not hang on one.
                        in.audio = f.file("pipe");
                        ASSERT_EQ(mkfifo(in.audio.c_str(), 0600), 0);
                    }},
        RefusalCase{"AudioPathMalformed",
                    [](JobInputs& in, const TempFolder& f) { in.audio = f.file("audio\xC3\x28.f32"); }},
        RefusalCase{"ModelEmpty", [](JobInputs& in, const TempFolder&) { writeText(in.model, ""); }},
        RefusalCase{"ModelMissing",
                    [](JobInputs& in, const TempFolder& f) { in.model = f.file("none.bin"); }},
        RefusalCase{"ModelTooLarge",
                    [](JobInputs& in, const TempFolder&) { writeSparse(in.model, 100'000'001); }},
        RefusalCase{"ModelNotUsable", [](JobInputs& in, const TempFolder&) { writeText(in.model, "ggml?"); }},
        RefusalCase{"ModelPathMalformed",
                    [](JobInputs& in, const TempFolder& f) { in.model = f.file("model\xED\xA0\x80.bin"); }},
        RefusalCase{"OutputIsAFile", [](JobInputs& in, const TempFolder&) { writeText(in.output, "kept"); }},
        RefusalCase{"OutputIsAnEmptyFile",
                    [](JobInputs& in, const TempFolder&) { writeText(in.output, ""); }},
        RefusalCase{"OutputIsAFolder",
                    [](JobInputs& in, const TempFolder&) { std::filesystem::create_directory(in.output); }},
        RefusalCase{
            "OutputIsADanglingLink",
            [](JobInputs& in,
               const TempFolder& f) { std::filesystem::create_symlink(f.file("nowhere"), in.output); }},
        RefusalCase{"OutputFolderMissing",
                    [](JobInputs& in, const TempFolder& f) { in.output = f.file("none/out.tsv"); }},
        RefusalCase{"OutputPathMalformed",
                    [](JobInputs& in, const TempFolder& f) { in.output = f.file("out\xC0\xAF.tsv"); }},
        RefusalCase{"LanguageUnknown", [](JobInputs& in, const TempFolder&) { in.language = "klingon"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeechJob, RefusesNullArguments) {
    const char* m = model.c_str();
    const char* a = audio.c_str();
    const char* o = output.c_str();
    EXPECT_EQ(engine().aiTranscribe(nullptr, a, "fr", o), -1);
    EXPECT_EQ(engine().aiTranscribe(m, nullptr, "fr", o), -1);
    EXPECT_EQ(engine().aiTranscribe(m, a, nullptr, o), -1);
    EXPECT_EQ(engine().aiTranscribe(m, a, "fr", nullptr), -1);
    EXPECT_FALSE(pathExists(output));
}

TEST_F(SpeechJob, AcceptsExactlyTwoHoursOfAudio) {
    // 7,200 s at 16,000 samples of 4 bytes make 460,800,000 bytes, the largest size accepted.
    writeSparse(audio, 460'800'000);
    ASSERT_EQ(transcribe(), 1);
    EXPECT_EQ(readText(output), "");
}

TEST_F(SpeechJob, RunsOneJobAtATime) {
    const std::string release = gate("release");
    // The cancel ends the hold, but the gate still keeps the window open, so the checks made after
    // the cancel meet a job that is still running.
    writeText(model,
              script("window 0\nprogress 40\nhold-until-cancel\ngate " + release + "\nsegment 0 50 fin\n"));
    startInBackground();
    ASSERT_TRUE(progressReaches(40));

    // A separate output path rules out a refusal that comes merely from an output file that
    // already exists.
    const std::string secondOutput = folder.file("second.tsv");
    EXPECT_EQ(engine().aiTranscribe(model.c_str(), audio.c_str(), "fr", secondOutput.c_str()), -1);
    EXPECT_FALSE(pathExists(secondOutput));
    EXPECT_EQ(engine().aiPrepare(), 0);
    engine().aiCancel();
    // A prepare while the job runs changes neither the cancel request nor the progress.
    EXPECT_EQ(engine().aiPrepare(), 0);
    EXPECT_EQ(engine().aiProgress(), 40);

    openGate(release);
    // The window finished after the cancel: the job still ends as cancelled, its lines kept.
    EXPECT_EQ(job.get(), -2);
    EXPECT_EQ(readText(output), "0\t500\tfin\r\n");
    EXPECT_EQ(engine().aiPrepare(), 1);
}

TEST_F(SpeechJob, CancelDuringAWindowStopsTheJobAndKeepsEarlierLines) {
    writeAudio(audio, 3 * windowSamples);
    writeText(model, script("window 0\nsegment 0 100 un\nwindow 1\nprogress 50\nawait-cancel\n"
                            "window 2\nsegment 0 100 trois\n"));
    startInBackground();
    // Half of the second of three windows is (1 + 0.5) / 3 = 50 %; waiting for 49 leaves room for
    // rounding down.
    ASSERT_TRUE(progressReaches(49));
    engine().aiCancel();
    EXPECT_EQ(job.get(), -2);
    EXPECT_EQ(readText(output), "0\t1000\tun\r\n");
}

TEST_F(SpeechJob, CancelBetweenWindowsStopsBeforeTheNextOne) {
    writeAudio(audio, 2 * windowSamples);
    writeText(model, script("window 0\nsegment 0 100 un\nprogress 100\nhold-until-cancel\n"
                            "window 1\nsegment 0 100 deux\n"));
    startInBackground();
    // The whole first window of two is 50 %. The recogniser then waits for the cancel and still
    // completes that window, so its line is written and window 1 adds none.
    ASSERT_TRUE(progressReaches(50));
    engine().aiCancel();
    EXPECT_EQ(job.get(), -2);
    EXPECT_EQ(readText(output), "0\t1000\tun\r\n");
}

TEST_F(SpeechJob, CancelAfterPrepareIsHonouredBeforeAnythingIsWritten) {
    engine().aiCancel();
    EXPECT_EQ(transcribe(), -2);
    EXPECT_FALSE(pathExists(output));
    // The request stays until the next prepare.
    EXPECT_EQ(transcribe(), -2);
    ASSERT_EQ(engine().aiPrepare(), 1);
    EXPECT_EQ(transcribe(), 1);
}

TEST_F(SpeechJob, RecognitionFailureEndsTheJobKeepingEarlierLines) {
    writeAudio(audio, 2 * windowSamples);
    // Lines are written only for a window that succeeded: "deux" comes before the failure in its
    // window, yet it does not reach the file.
    writeText(model, script("window 0\nsegment 0 100 un\nwindow 1\nsegment 0 100 deux\nfail\n"));
    EXPECT_EQ(transcribe(), -1);
    EXPECT_EQ(readText(output), "0\t1000\tun\r\n");
    EXPECT_EQ(engine().aiPrepare(), 1);
}

// Gates hold the recogniser after each progress report, so every value the job reports is seen.
TEST_F(SpeechJob, ProgressRisesMonotonicallyWindowByWindowTo100) {
    writeAudio(audio, 40 * samplesPerSecond);
    std::string body = "window 0\n";
    const std::vector<std::pair<int, int>> reports = {{0, 0}, {0, 50}, {0, 100}, {1, 0}, {1, 50}, {1, 100}};
    std::vector<std::string> gatePaths;
    int window = 0;
    for (const auto& [reportWindow, percent] : reports) {
        if (reportWindow != window) body += "window " + std::to_string(window = reportWindow) + "\n";
        gatePaths.push_back(gate("gate-" + std::to_string(gatePaths.size())));
        body += "progress " + std::to_string(percent) + "\ngate " + gatePaths.back() + "\n";
    }
    writeText(model, script(body));

    std::vector<int32_t> seen;
    std::atomic<bool> sampling = true;
    // Until the join only this thread touches the list, so it needs no lock; the final value is
    // added after it.
    std::thread sampler([&] {
        while (sampling) {
            seen.push_back(engine().aiProgress());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    startInBackground();
    // 40 s: the first window covers 75 % of the audio, the second starts at 75 %.
    const std::vector<int32_t> expected = {0, 37, 75, 75, 87, 99};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Not a fatal assertion: leaving here would destroy a joinable thread and end the whole
        // test program. Going on also opens the remaining gates, which job.get() depends on.
        EXPECT_TRUE(eventually([&] { return engine().aiProgress() == expected[i]; })) << "step " << i;
        openGate(gatePaths[i]);
    }
    EXPECT_EQ(job.get(), 1);
    sampling = false;
    sampler.join();
    seen.push_back(engine().aiProgress());

    // Each step above is held by a gate, so every value is met; the sampler, which may miss some
    // under load, only shows that nothing ever goes back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
}

}  // namespace
}  // namespace kavro::engine::testing
