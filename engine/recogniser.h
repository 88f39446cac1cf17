#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kavro::engine {

// What the speech job asks of one recognition pass over a window of samples.
struct RecognitionSettings {
    int threads = 1;
    bool translate = false;
    std::string language;  // empty: the recogniser detects the language
    bool (*abort)(void* user) = nullptr;
    void* abortUser = nullptr;
    void (*progress)(int percent, void* user) = nullptr;
    void* progressUser = nullptr;
};

// A segment of the last pass; times in units of 10 ms from the start of the window.
struct RecognisedSegment {
    int64_t t0 = 0;
    int64_t t1 = 0;
    std::string text;
};

// A loaded model, ready to recognise windows one after another.
class RecognitionContext {
public:
    virtual ~RecognitionContext() = default;
    // Recognises count samples at 16 kHz; 0 on success, non-zero on failure or abort.
    virtual int recognise(const float* samples, int count, const RecognitionSettings& settings) = 0;
    // The segments of the last successful pass, in the recogniser's order.
    virtual std::vector<RecognisedSegment> segments() const = 0;
};

// The speech recogniser the library was built with.
class Recogniser {
public:
    virtual ~Recogniser() = default;
    virtual bool knowsLanguage(const std::string& code) const = 0;
    // Whether it can give the speech translated into English.
    virtual bool translates() const = 0;
    // A context from the model at path (a file or a folder, as the recogniser's models come; CPU
    // only), or null when the model cannot be used. The path is valid UTF-8.
    virtual std::unique_ptr<RecognitionContext> openModel(const char* path) const = 0;
};

// Defined once per library variant by the recogniser source it is linked with.
const Recogniser& installedRecogniser();

}  // namespace kavro::engine
