#pragma once

#include <cstdint>
#include <vector>

#include "document/clip_mask.h"

namespace kavro {

// The mask as an 8-bit greyscale PNG of 640 × 360 pixels (255 where the clip shows): one IHDR, one
// IDAT holding a zlib stream (level 6, window bits 15, memory level 8) of unfiltered rows, an empty
// IEND. The mask is validated first and refused (FormatError) as the document refuses it.
std::vector<std::uint8_t> renderMaskPng(const ClipMask& mask);

}  // namespace kavro
