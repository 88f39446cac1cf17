#include "media/export/prefixed_section_script.h"

#include <cctype>

namespace kavro {
namespace {

// The input of "[N:v]", or -1 for a label.
int inputOf(const std::string& bracketed) {
    if (bracketed.size() < 3 || !bracketed.ends_with(":v")) return -1;
    int input = 0;
    for (std::size_t i = 0; i + 2 < bracketed.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(bracketed[i]))) return -1;
        input = input * 10 + (bracketed[i] - '0');
    }
    return input;
}

// Every "[…]" of the script: inputs replaced, labels prefixed. The compiler writes brackets only
// around labels and inputs; texts go through side files.
std::string relabelled(const std::string& script, const std::string& prefix,
                       const std::vector<std::string>& inputSources) {
    std::string out;
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t open = script.find('[', at);
        const std::size_t close = open == std::string::npos ? open : script.find(']', open);
        if (close == std::string::npos) break;
        out.append(script, at, open - at);
        const std::string name = script.substr(open + 1, close - open - 1);
        const int input = inputOf(name);
        out += input >= 0 ? inputSources.at(std::size_t(input)) : "[" + prefix + name + "]";
        at = close + 1;
    }
    out.append(script, at);
    return out;
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Side files are named "kind_N.ext", so no name is part of another; opacity commands address their
// mixer by its instance name, which the command files repeat.
const std::string kInstanceMark = "@opacity";

}  // namespace

PrefixedSectionScript prefixSectionScript(const std::string& script,
                                          const std::map<std::string, std::string>& textFiles,
                                          const std::map<std::string, ClipMask>& maskFiles,
                                          const std::string& prefix,
                                          const std::vector<std::string>& inputSources) {
    const std::string instanceMark = "@" + prefix + kInstanceMark.substr(1);
    PrefixedSectionScript prefixed{
        replacedAll(relabelled(script, prefix, inputSources), kInstanceMark, instanceMark), {}, {}};
    for (const auto& [name, text] : textFiles) {
        prefixed.script = replacedAll(prefixed.script, "=" + name, "=" + prefix + name);
        prefixed.textFiles[prefix + name] = replacedAll(text, kInstanceMark, instanceMark);
    }
    for (const auto& [name, mask] : maskFiles) {
        prefixed.script = replacedAll(prefixed.script, "=" + name, "=" + prefix + name);
        prefixed.maskFiles[prefix + name] = mask;
    }
    return prefixed;
}

}  // namespace kavro
