#pragma once

#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// One press of the up or down key on a rounded mask.
inline constexpr double kMaskRadiusStep = 0.02;
inline constexpr double kMaxMaskRadius = 0.5;

// The radius moved by `delta`, kept within 0 .. 0.5.
double steppedMaskRadius(double radius, double delta);

// The clip with that id with its mask's corner radius moved by `delta` (within 0 .. 0.5); refused
// on a locked track like any change of a clip.
//
//   radius 0.10:  ( ‾‾‾‾ )      up (+0.02):  (( ‾‾‾ ))  radius 0.12
TimelineDocument stepMaskRadius(const TimelineDocument& document, std::string_view clipId, double delta);

}  // namespace kavro
