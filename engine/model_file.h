#pragma once

#include <optional>
#include <vector>

namespace kavro::engine {

// The whole of a model file held in memory, for recognisers whose model is one file; none when
// the path is not a regular file of at most 100 MB.
std::optional<std::vector<char>> readModelFile(const char* path);

}  // namespace kavro::engine
