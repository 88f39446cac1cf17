#pragma once

#include <cstdint>
#include <string>

namespace kavro {

inline constexpr double kFadeHandleWidth = 12.0;
inline constexpr double kFadeHandleHeight = 16.0;
inline constexpr double kFadeRampTop = 17.0;

// Tiles narrower than 28 px have no fade handles.
bool tileShowsFadeHandles(double tileWidth);

// The length during a drag: the length at the start plus the distance, within 0 .. clip length.
// Fades are not snapped to frames.
std::int64_t liveFadeLength(std::int64_t startLengthMs, double dragDistancePx, double pps,
                            std::int64_t clipLengthMs);

// From the tile's left side (fade in) or right side (fade out) to the handle's outer edge.
double fadeHandleOffset(double tileWidth, double pps, std::int64_t valueMs);

// How wide the ramp is drawn, against the same side.
double fadeRampWidth(double tileWidth, double pps, std::int64_t valueMs);

// "Entrée · 0.50 s" or "Sortie · 0.50 s".
std::string fadeHandleLabel(bool fadeIn, std::int64_t valueMs);

// The chip with the length shows while its edge is dragged, or for a non-zero length on tiles
// wider than 130 px.
bool fadeLengthLabelShown(bool dragging, std::int64_t valueMs, double tileWidth);

// The drag distance counts towards the clip's inside: rightwards for the fade in, leftwards for the
// fade out.
double fadeDragStep(bool fadeIn, double horizontalMovement);

}  // namespace kavro
