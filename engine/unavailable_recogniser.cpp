// The recogniser of a build made with neither whisper.cpp nor PocketSphinx: every check of the
// job still runs, and the model then cannot be loaded, so the job ends with its failure code.
#include "engine/recogniser.h"
#include "engine/recogniser_languages.h"

namespace kavro::engine {
namespace {

class UnavailableRecogniser final : public Recogniser {
public:
    bool knowsLanguage(const std::string& code) const override { return isKnownLanguageCode(code); }
    bool translates() const override { return true; }
    std::unique_ptr<RecognitionContext> openModel(const char*) const override { return nullptr; }
};

}  // namespace

const Recogniser& installedRecogniser() {
    static const UnavailableRecogniser recogniser;
    return recogniser;
}

}  // namespace kavro::engine
