#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavro::testing {

// The first sound channel of a media file, decoded by ffmpeg at 48 kHz as floats; empty when it
// cannot be read.
std::vector<float> decodedSound(const QString& path);

// The largest step between neighbouring samples in [from, to), the whole sound by default: where the
// sound jumps, as at a badly joined seam.
float largestStep(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX);

}  // namespace kavro::testing
