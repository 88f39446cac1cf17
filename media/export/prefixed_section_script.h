#pragma once

#include <map>
#include <string>
#include <vector>

#include "document/clip_mask.h"

namespace kavro {

// A section's picture script and the side files it names, made to sit beside other sections' in one
// run: its labels, side files and filter instances start with `prefix`, so that nothing of it meets
// another section's of the same name, and each input "[N:v]" becomes `inputSources[N]` (a label and,
// it may be, filters to take the section's frames out of it: the compiler starts every statement
// that reads an input with it).
struct PrefixedSectionScript {
    std::string script;
    std::map<std::string, std::string> textFiles;
    std::map<std::string, ClipMask> maskFiles;
};

// `script` ends in [video], which becomes [`prefix`video].
PrefixedSectionScript prefixSectionScript(const std::string& script,
                                          const std::map<std::string, std::string>& textFiles,
                                          const std::map<std::string, ClipMask>& maskFiles,
                                          const std::string& prefix,
                                          const std::vector<std::string>& inputSources);

}  // namespace kavro
