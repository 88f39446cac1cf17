// One speech-to-text job: checks its inputs, opens the recogniser's model, streams the audio
// window by window through the recogniser and writes one transcript line per kept segment.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/file_io.h"
#include "engine/guarded_call.h"
#include "engine/kavro_engine.h"
#include "engine/recogniser.h"
#include "engine/speech_job_state.h"
#include "engine/transcript_line.h"
#include "engine/utf8_validation.h"

namespace kavro::engine {
namespace {

// 30 s at 16 kHz: the recogniser's natural window.
constexpr int64_t transcribe_window_samples = 480'000;
// 16,000 samples a second over 1,000 ms: dividing a sample index by 16 gives milliseconds, rounded
// down.
constexpr int64_t samplesPerMs = 16;
constexpr int64_t maxAudioBytes = 460'800'000;  // two hours of samples
constexpr unsigned maxThreads = 4;

// The part of the whole job that one window covers, in percent.
struct WindowProgress {
    int32_t base = 0;
    int32_t span = 0;
};

// One zero-filled window of samples, reused for every window of the job.
struct alignas(32) SampleWindow {
    float samples[transcribe_window_samples];
};

struct LanguageChoice {
    bool translate = false;
    std::string code;  // empty: detect
};

bool transcribe_abort_callback(void*) { return cancelRequested(); }

// Progress stays at most 99 until the job has written its last line.
void transcribe_progress_callback(int progress, void* user) {
    const auto* window = static_cast<const WindowProgress*>(user);
    // With base 50 and span 50, a pass at 40 percent gives 40 * 50 / 100 + 50 = 70. A last window
    // at 100 would give 100 and is held at 99.
    const int64_t value = int64_t{progress} * window->span / 100 + window->base;
    ai_progress_percent.store(static_cast<int32_t>(std::clamp<int64_t>(value, 0, 99)));
}

std::optional<LanguageChoice> chooseLanguage(std::string_view language, const Recogniser& recogniser) {
    constexpr std::string_view translatePrefix = "translate:";
    LanguageChoice choice;
    if (language.starts_with(translatePrefix)) {
        if (!recogniser.translates()) return std::nullopt;
        choice.translate = true;
        language.remove_prefix(translatePrefix.size());
    }
    // Tested after the prefix is removed, so "translate:auto" gives translate with an empty code.
    // It returns before knowsLanguage is asked, because "auto" is not a language code.
    if (language == "auto") return choice;
    choice.code = std::string(language);
    if (!recogniser.knowsLanguage(choice.code)) return std::nullopt;
    return choice;
}

// Nothing at all may exist under the output path, not even a dangling link.
bool outputPathFree(const char* path) {
    if (!isValidUtf8(path)) return false;
    struct stat info {};
    // Only ENOENT counts as free; a path that cannot be examined, for instance for lack of
    // permission, is refused too.
    return ::lstat(path, &info) != 0 && errno == ENOENT;
}

std::optional<OpenedFile> openAudio(const char* path) {
    auto audio = openBoundedFile(path, maxAudioBytes);
    // A size that is not a multiple of 4 would end in a cut sample.
    if (!audio || audio->size % sizeof(float) != 0) return std::nullopt;
    return audio;
}

std::unique_ptr<RecognitionContext> loadModel(const char* path, const Recogniser& recogniser) {
    if (!isValidUtf8(path)) return nullptr;
    return recogniser.openModel(path);
}

// The result keeps a pointer to window, so window must outlive it. abortUser stays null because
// the abort callback ignores its argument.
RecognitionSettings recognitionSettings(const LanguageChoice& language, WindowProgress& window) {
    RecognitionSettings settings;
    // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
    // one thread.
    settings.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, maxThreads));
    settings.translate = language.translate;
    settings.language = language.code;
    settings.abort = transcribe_abort_callback;
    settings.progress = transcribe_progress_callback;
    settings.progressUser = &window;
    return settings;
}

bool readSamples(int fd, float* samples, int64_t count) {
    if (!readFully(fd, samples, static_cast<size_t>(count) * sizeof(float))) return false;
    // The samples are little-endian in the file, so a big-endian machine swaps each one in place.
    if constexpr (std::endian::native == std::endian::big) {
        auto* words = reinterpret_cast<uint32_t*>(samples);
        for (int64_t i = 0; i < count; ++i) words[i] = __builtin_bswap32(words[i]);
    }
    return true;
}

bool writeSegments(int output, const RecognitionContext& context, int64_t windowStart, int64_t sampleCount) {
    const int64_t offsetMs = windowStart / samplesPerMs;
    const int64_t audioEndMs = sampleCount / samplesPerMs;
    for (const auto& segment : context.segments()) {
        // The second window starts at sample 480,000, so offsetMs is 30,000 and a segment with t0
        // = 150 starts at 31,500 ms.
        const int64_t startMs = offsetMs + segment.t0 * 10;
        const int64_t endMs = std::min(offsetMs + segment.t1 * 10, audioEndMs);
        const auto line = transcriptLine(startMs, endMs, segment.text);
        // A segment for which transcriptLine gives no line is skipped; only a failed write ends
        // the job.
        if (line && !writeFully(output, line->data(), line->size())) return false;
    }
    return true;
}

// A recogniser returns non-zero for an abort and for a real failure alike; the cancel flag tells
// them apart.
int32_t failedOrCancelled() { return cancelRequested() ? KAVRO_ENGINE_CANCELLED : KAVRO_ENGINE_FAILED; }

int32_t recogniseWindows(RecognitionContext& context, const LanguageChoice& language, int audio,
                         int64_t sampleCount, UniqueFd& output) {
    WindowProgress window;
    // Built once for all windows: the progress callback reads window through the stored pointer,
    // so updating base and span before each pass is enough.
    const RecognitionSettings settings = recognitionSettings(language, window);
    auto buffer = std::make_unique<SampleWindow>();
    for (int64_t start = 0; start < sampleCount; start += transcribe_window_samples) {
        if (cancelRequested()) return KAVRO_ENGINE_CANCELLED;
        const int64_t count = std::min(sampleCount - start, transcribe_window_samples);
        if (!readSamples(audio, buffer->samples, count)) return KAVRO_ENGINE_FAILED;
        // For 960,000 samples the second window gets base 50 and span 50. The product needs 64
        // bits: two hours are 115,200,000 samples, and 100 times that overflows 32.
        window.base = static_cast<int32_t>(start * 100 / sampleCount);
        window.span = static_cast<int32_t>(count * 100 / sampleCount);
        if (context.recognise(buffer->samples, static_cast<int>(count), settings) != 0)
            return failedOrCancelled();
        if (!writeSegments(output.get(), context, start, sampleCount)) return KAVRO_ENGINE_FAILED;
    }
    ai_progress_percent.store(100);
    // A cancel that arrives after the last window still counts: the caller asked for it.
    const bool cancelled = cancelRequested();
    // Closing can still report a write error, and that failure outranks a cancel.
    if (!output.close()) return KAVRO_ENGINE_FAILED;
    return cancelled ? KAVRO_ENGINE_CANCELLED : KAVRO_ENGINE_DONE;
}

int32_t transcribe(const char* modelPath, const char* audioPath, const char* language,
                   const char* outputPath) {
    // A second job fails at once instead of waiting. The lock is held until return, and progress
    // is reset only after it is taken, so a refused call cannot disturb the running job's figure.
    std::unique_lock lock(ai_job_lock, std::try_to_lock);
    if (!lock.owns_lock()) return KAVRO_ENGINE_FAILED;
    if (!modelPath || !audioPath || !language || !outputPath) return KAVRO_ENGINE_FAILED;
    if (cancelRequested()) return KAVRO_ENGINE_CANCELLED;
    ai_progress_percent.store(0);

    const Recogniser& recogniser = installedRecogniser();
    const auto choice = chooseLanguage(language, recogniser);
    if (!choice || !outputPathFree(outputPath)) return KAVRO_ENGINE_FAILED;
    auto audio = openAudio(audioPath);
    if (!audio) return KAVRO_ENGINE_FAILED;
    auto context = loadModel(modelPath, recogniser);
    if (!context || cancelRequested()) return failedOrCancelled();

    // Created only after the other inputs have passed, so an earlier refusal leaves no output
    // file. O_EXCL settles the question again, since something may have appeared under the path
    // while the model loaded.
    UniqueFd output(::open(outputPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!output.valid()) return KAVRO_ENGINE_FAILED;
    return recogniseWindows(*context, *choice, audio->fd.get(), audio->size / int64_t{sizeof(float)}, output);
}

}  // namespace
}  // namespace kavro::engine

extern "C" KAVRO_ENGINE_API int32_t kavro_ai_transcribe(const char* model_path, const char* audio_path,
                                                        const char* language,
                                                        const char* output_path) noexcept {
    // An exception unwinds transcribe before it is caught here, so the job lock is released and a
    // later job can start.
    return kavro::engine::guardedCall<int32_t>(KAVRO_ENGINE_FAILED, [&] {
        return kavro::engine::transcribe(model_path, audio_path, language, output_path);
    });
}
