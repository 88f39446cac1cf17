// On-device recognition through whisper.cpp: a context from the model held in memory, CPU only,
// greedy decoding, each window recognised without the text of the previous one, and nothing
// written to the standard streams.
#include <whisper.h>

#include <new>

#include "engine/model_file.h"
#include "engine/recogniser.h"

namespace kavro::engine {
namespace {

// An empty function rather than null, because a null callback brings back whisper.cpp's default
// one, which writes to stderr.
void silent_log_callback(enum ggml_log_level, const char*, void*) {}

void installSilentLog() { whisper_log_set(silent_log_callback, nullptr); }

// whisper.cpp reports progress with its context and state; the job only wants the percent.
void forwardProgress(struct whisper_context*, struct whisper_state*, int progress, void* user) {
    const auto* settings = static_cast<const RecognitionSettings*>(user);
    settings->progress(progress, settings->progressUser);
}

// The language text and the progress data point into the settings, not to copies, so the settings
// must outlive the recognition run that uses the result.
whisper_full_params fullParams(const RecognitionSettings& settings) {
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = settings.threads;
    params.translate = settings.translate;
    params.no_context = true;
    params.print_special = false;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_timestamps = false;
    // Null asks whisper.cpp to detect the language and then go on transcribing.
    params.language = settings.language.empty() ? nullptr : settings.language.c_str();
    // True would stop after the detection and produce no segments.
    params.detect_language = false;
    params.abort_callback = settings.abort;
    params.abort_callback_user_data = settings.abortUser;
    params.progress_callback = forwardProgress;
    // The cast only fits the void pointer; forwardProgress turns it back to const and does not
    // write through it.
    params.progress_callback_user_data = const_cast<RecognitionSettings*>(&settings);
    return params;
}

class WhisperContext final : public RecognitionContext {
public:
    explicit WhisperContext(whisper_context* context) : context_(context) {}
    ~WhisperContext() override { whisper_free(context_); }
    WhisperContext(const WhisperContext&) = delete;
    WhisperContext& operator=(const WhisperContext&) = delete;

    // Returns whisper.cpp's own code, 0 for success. A run replaces the segments of the previous
    // one, so they must be read before the next call.
    int recognise(const float* samples, int count, const RecognitionSettings& settings) override {
        return whisper_full(context_, fullParams(settings), samples, count);
    }

    // Times are in units of 10 ms, counted from the start of the samples given to recognise.
    std::vector<RecognisedSegment> segments() const override {
        std::vector<RecognisedSegment> result;
        const int count = whisper_full_n_segments(context_);
        for (int i = 0; i < count; ++i) {
            const char* text = whisper_full_get_segment_text(context_, i);
            result.push_back({whisper_full_get_segment_t0(context_, i),
                              whisper_full_get_segment_t1(context_, i), text != nullptr ? text : ""});
        }
        return result;
    }

private:
    whisper_context* context_;
};

class WhisperRecogniser final : public Recogniser {
public:
    bool knowsLanguage(const std::string& code) const override {
        // An unknown code makes whisper_lang_id write a log line, so the log must be silenced
        // first.
        installSilentLog();
        return whisper_lang_id(code.c_str()) >= 0;
    }

    bool translates() const override { return true; }

    std::unique_ptr<RecognitionContext> openModel(const char* path) const override {
        installSilentLog();
        // The model buffer is released as soon as the context holds what it needs.
        auto model = readModelFile(path);
        if (!model) return nullptr;
        whisper_context_params params = whisper_context_default_params();
        params.use_gpu = false;
        whisper_context* context = whisper_init_from_buffer_with_params(model->data(), model->size(), params);
        if (context == nullptr) return nullptr;
        // If this allocation fails nothing owns the context yet, so it is freed by hand and the
        // caller gets null, as for a model that could not be read.
        std::unique_ptr<RecognitionContext> holder(new (std::nothrow) WhisperContext(context));
        if (!holder) whisper_free(context);
        return holder;
    }
};

}  // namespace

// A build can link only one definition of this function, and that choice decides the recogniser;
// the object is created on first use.
const Recogniser& installedRecogniser() {
    static const WhisperRecogniser recogniser;
    return recogniser;
}

}  // namespace kavro::engine
