#pragma once

#include <string>

namespace kavro::engine {

// The language codes the speech model family understands, for recognisers that cannot ask the
// model library itself; keeps language refusals the same in every build.
bool isKnownLanguageCode(const std::string& code);

}  // namespace kavro::engine
