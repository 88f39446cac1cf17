// A deterministic recogniser for tests: the "model" is a small script that says, window by
// window, which progress to report, which segments to give and when to wait or fail. It lets
// the whole speech job (limits, progress, cancel, the transcript format) run without a real
// model. The library variant kavro_engine_scripted is built with it.
//
// Script format (UTF-8 text, one command per line):
//   kavro-scripted-recogniser        first line, exactly
//   window <index>                   the following commands belong to the index-th pass (from 0)
//   progress <percent>               reports progress of this pass
//   segment <t0> <t1> <text>         gives a segment, times in 10 ms units from the window start;
//                                    in text, \t \n \r \\ stand for TAB, LF, CR and a backslash
//   echo-settings                    gives one segment spanning the window whose text reads
//                                    "translate=<0|1> language=<code|auto> threads=<n>
//                                    samples=<count> first=<sample> last=<sample>" (samples as integers)
//   gate <path>                      waits until <path> exists, cancelled or not (the test opens it)
//   hold-until-cancel                waits until the job is cancelled, then goes on
//   await-cancel                     waits until the job is cancelled, then the pass fails
//   fail                             the pass fails
// Windows not mentioned give no segment and succeed. A pass started after a cancel fails at once,
// as a real recogniser's abort check would make it.
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/model_file.h"
#include "engine/recogniser.h"
#include "engine/recogniser_languages.h"

namespace kavro::engine {
namespace {

constexpr std::string_view scriptMagic = "kavro-scripted-recogniser";

struct Step {
    std::string command;
    std::string argument;
    int64_t t0 = 0;
    int64_t t1 = 0;
};

using Script = std::map<int, std::vector<Step>>;

std::string unescape(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 't')
            result += '\t';
        else if (next == 'n')
            result += '\n';
        else if (next == 'r')
            result += '\r';
        else if (next == '\\')
            result += '\\';
        else
            result += {'\\', next};
    }
    return result;
}

std::optional<Step> parseStep(const std::string& line) {
    std::istringstream in(line);
    Step step;
    in >> step.command;
    if (step.command == "segment") {
        if (!(in >> step.t0 >> step.t1)) return std::nullopt;
        in.get();  // the one space before the text; the text itself may begin with a space
        std::string text;
        std::getline(in, text);
        step.argument = unescape(text);
    } else if (step.command == "progress" || step.command == "gate") {
        in >> std::ws;
        std::getline(in, step.argument);
        if (step.argument.empty()) return std::nullopt;
    } else if (step.command != "echo-settings" && step.command != "hold-until-cancel" &&
               step.command != "await-cancel" && step.command != "fail") {
        return std::nullopt;
    }
    return step;
}

std::optional<Script> parseScript(const std::vector<char>& model) {
    std::istringstream in(std::string(model.begin(), model.end()));
    std::string line;
    if (!std::getline(in, line) || line != scriptMagic) return std::nullopt;
    Script script;
    std::vector<Step>* window = nullptr;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.starts_with("window ")) {
            window = &script[std::stoi(line.substr(7))];
            continue;
        }
        auto step = parseStep(line);
        if (!step || window == nullptr) return std::nullopt;
        window->push_back(*step);
    }
    return script;
}

bool aborted(const RecognitionSettings& settings) { return settings.abort(settings.abortUser); }

template <typename Condition>
void waitFor(Condition condition) {
    while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string settingsText(const RecognitionSettings& settings, const float* samples, int count) {
    return "translate=" + std::to_string(settings.translate ? 1 : 0) +
           " language=" + (settings.language.empty() ? std::string("auto") : settings.language) +
           " threads=" + std::to_string(settings.threads) + " samples=" + std::to_string(count) +
           " first=" + std::to_string(static_cast<int64_t>(samples[0])) +
           " last=" + std::to_string(static_cast<int64_t>(samples[count - 1]));
}

class ScriptedContext final : public RecognitionContext {
public:
    explicit ScriptedContext(Script script) : script_(std::move(script)) {}

    int recognise(const float* samples, int count, const RecognitionSettings& settings) override {
        segments_.clear();
        const int window = pass_++;
        if (aborted(settings)) return 1;
        for (const Step& step : script_[window]) {
            if (!runStep(step, samples, count, settings)) return 1;
        }
        return 0;
    }

    std::vector<RecognisedSegment> segments() const override { return segments_; }

private:
    bool runStep(const Step& step, const float* samples, int count, const RecognitionSettings& settings) {
        if (step.command == "progress") {
            settings.progress(std::stoi(step.argument), settings.progressUser);
        } else if (step.command == "segment") {
            segments_.push_back({step.t0, step.t1, step.argument});
        } else if (step.command == "echo-settings") {
            segments_.push_back({0, count / 160, settingsText(settings, samples, count)});
        } else if (step.command == "gate") {
            waitFor([&] { return ::access(step.argument.c_str(), F_OK) == 0; });
        } else if (step.command == "hold-until-cancel") {
            waitFor([&] { return aborted(settings); });
        } else if (step.command == "await-cancel") {
            waitFor([&] { return aborted(settings); });
            return false;
        } else {
            return false;  // fail
        }
        return true;
    }

    Script script_;
    int pass_ = 0;
    std::vector<RecognisedSegment> segments_;
};

class ScriptedRecogniser final : public Recogniser {
public:
    bool knowsLanguage(const std::string& code) const override { return isKnownLanguageCode(code); }

    bool translates() const override { return true; }

    std::unique_ptr<RecognitionContext> openModel(const char* path) const override {
        const auto model = readModelFile(path);
        if (!model) return nullptr;
        auto script = parseScript(*model);
        if (!script) return nullptr;
        return std::make_unique<ScriptedContext>(std::move(*script));
    }
};

}  // namespace

const Recogniser& installedRecogniser() {
    static const ScriptedRecogniser recogniser;
    return recogniser;
}

}  // namespace kavro::engine
