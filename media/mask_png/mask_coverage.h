#pragma once

#include <vector>

#include "document/clip_mask.h"

namespace kavro {

// Size of the mask raster; the filter script scales it to the export size.
inline constexpr int kMaskRasterWidth = 640;
inline constexpr int kMaskRasterHeight = 360;

// The share of each raster pixel (row by row, 0..1) that the mask leaves visible: the outline the
// monitor draws (buildMaskPath) on the raster, filled by the non-zero rule like the monitor's path,
// two sample lines per row and exact horizontal coverage along each.
std::vector<double> maskCoverage(const ClipMask& mask);

}  // namespace kavro
