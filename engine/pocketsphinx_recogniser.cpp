// On-device recognition through PocketSphinx with its US English model. The model path names the
// model package's folder (en-us/, en-us.lm.bin, cmudict-en-us.dict). Each window is decoded as one
// stream: the decoder's voice activity detection breaks it into utterances, and each utterance
// becomes one segment timed from its first to its last word. Nothing is written to the standard
// streams.
#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/recogniser.h"

namespace kavro::engine {
namespace {

// The decoder's own reading size for files: small enough for a prompt abort check.
constexpr int chunkSamples = 2048;

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The three parts of the model package, or none when one is missing.
struct ModelFiles {
    std::string acousticModel;
    std::string languageModel;
    std::string dictionary;
};

std::optional<ModelFiles> modelFilesIn(const std::string& folder) {
    ModelFiles files{folder + "/en-us", folder + "/en-us.lm.bin", folder + "/cmudict-en-us.dict"};
    if (!isFolder(files.acousticModel) || !isFile(files.languageModel) || !isFile(files.dictionary))
        return std::nullopt;
    return files;
}

// Fillers (silence, breath, noise, sentence marks) are not words of the transcript.
bool isFiller(const char* word) { return word == nullptr || word[0] == '<' || word[0] == '['; }

int16 toSample(float value) {
    const long scaled = std::lrint(std::isfinite(value) ? value * 32768.0f : 0.0f);
    return static_cast<int16>(std::clamp<long>(scaled, -32768, 32767));
}

class PocketSphinxContext final : public RecognitionContext {
public:
    PocketSphinxContext(cmd_ln_t* config, ps_decoder_t* decoder) : config_(config), decoder_(decoder) {}
    ~PocketSphinxContext() override {
        ps_free(decoder_);
        cmd_ln_free_r(config_);
    }
    PocketSphinxContext(const PocketSphinxContext&) = delete;
    PocketSphinxContext& operator=(const PocketSphinxContext&) = delete;

    int recognise(const float* samples, int count, const RecognitionSettings& settings) override {
        segments_.clear();
        // Times from the stream's start are times from the window's start.
        if (ps_start_stream(decoder_) < 0 || ps_start_utt(decoder_) < 0) return 1;
        bool inUtterance = false;
        std::vector<int16> chunk(chunkSamples);
        for (int done = 0; done < count; done += chunkSamples) {
            if (settings.abort(settings.abortUser)) return abandonUtterance();
            const int size = std::min(chunkSamples, count - done);
            std::transform(samples + done, samples + done + size, chunk.begin(), toSample);
            if (ps_process_raw(decoder_, chunk.data(), static_cast<size_t>(size), 0, 0) < 0)
                return abandonUtterance();
            const bool speech = ps_get_in_speech(decoder_) != 0;
            if (speech) inUtterance = true;
            if (!speech && inUtterance) {
                if (!endUtterance() || ps_start_utt(decoder_) < 0) return 1;
                inUtterance = false;
            }
            settings.progress(static_cast<int>(int64_t{done + size} * 100 / count), settings.progressUser);
        }
        return endUtterance() ? 0 : 1;
    }

    std::vector<RecognisedSegment> segments() const override { return segments_; }

private:
    int abandonUtterance() {
        ps_end_utt(decoder_);
        return 1;
    }

    // Ends the utterance and keeps it as a segment when it holds words.
    bool endUtterance() {
        if (ps_end_utt(decoder_) < 0) return false;
        const char* hypothesis = ps_get_hyp(decoder_, nullptr);
        if (hypothesis == nullptr || hypothesis[0] == '\0') return true;
        std::optional<RecognisedSegment> segment;
        for (ps_seg_t* word = ps_seg_iter(decoder_); word != nullptr; word = ps_seg_next(word)) {
            if (isFiller(ps_seg_word(word))) continue;
            int first = 0;
            int last = 0;
            ps_seg_frames(word, &first, &last);
            if (!segment) segment = RecognisedSegment{first, last + 1, hypothesis};
            segment->t1 = last + 1;
        }
        if (segment) segments_.push_back(*segment);
        return true;
    }

    cmd_ln_t* config_;
    ps_decoder_t* decoder_;
    std::vector<RecognisedSegment> segments_;
};

class PocketSphinxRecogniser final : public Recogniser {
public:
    // The model speaks US English only.
    bool knowsLanguage(const std::string& code) const override { return code == "en"; }
    bool translates() const override { return false; }

    std::unique_ptr<RecognitionContext> openModel(const char* path) const override {
        const auto files = modelFilesIn(path);
        if (!files) return nullptr;
        err_set_logfp(nullptr);
        cmd_ln_t* config =
            cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", files->acousticModel.c_str(), "-lm",
                        files->languageModel.c_str(), "-dict", files->dictionary.c_str(), nullptr);
        if (config == nullptr) return nullptr;
        ps_decoder_t* decoder = ps_init(config);
        if (decoder == nullptr) {
            cmd_ln_free_r(config);
            return nullptr;
        }
        std::unique_ptr<RecognitionContext> holder(new (std::nothrow) PocketSphinxContext(config, decoder));
        if (!holder) {
            ps_free(decoder);
            cmd_ln_free_r(config);
        }
        return holder;
    }
};

}  // namespace

const Recogniser& installedRecogniser() {
    static const PocketSphinxRecogniser recogniser;
    return recogniser;
}

}  // namespace kavro::engine
