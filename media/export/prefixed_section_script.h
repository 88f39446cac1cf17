#pragma once

#include <map>
#include <string>

#include "document/clip_mask.h"

namespace kavro {

// A section's picture script and the side files it names, made to sit beside other sections' in one
// run: its labels, side files and filter instances start with `prefix`, its inputs are numbered
// from `firstInput`, so that nothing of it meets another section's of the same name.
struct PrefixedSectionScript {
    std::string script;
    std::map<std::string, std::string> textFiles;
    std::map<std::string, ClipMask> maskFiles;
};

// `script` ends in [video], which becomes [`prefix`video].
PrefixedSectionScript prefixSectionScript(const std::string& script,
                                          const std::map<std::string, std::string>& textFiles,
                                          const std::map<std::string, ClipMask>& maskFiles,
                                          const std::string& prefix, int firstInput);

}  // namespace kavro
