/*
 * Holds the arithmetic that ties a fade's length to pixels, shared by the tile painting and the
 * drag gesture. The functions keep no state, and pps is the scale in pixels per second.
 */
#include "workspace/timeline/fade_handles.h"

#include <algorithm>

#include "workspace/timeline/decimal_text.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

bool tileShowsFadeHandles(double tileWidth) { return tileWidth >= 28.0; }

std::int64_t liveFadeLength(std::int64_t startLengthMs, double dragDistancePx, double pps,
                            std::int64_t clipLengthMs) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(startLengthMs + pxToMs(dragDistancePx, pps), std::int64_t{0},
                      std::max(clipLengthMs, std::int64_t{0}));
}

double fadeHandleOffset(double tileWidth, double pps, std::int64_t valueMs) {
    // The cap keeps the grip inside the tile: at 100 px wide the offset stops at 88, however long
    // the fade.
    return std::min(tileWidth - kFadeHandleWidth, pps * static_cast<double>(valueMs) / 1000.0);
}

double fadeRampWidth(double tileWidth, double pps, std::int64_t valueMs) {
    return std::min(pps * static_cast<double>(valueMs) / 1000.0, tileWidth);
}

std::string fadeHandleLabel(bool fadeIn, std::int64_t valueMs) {
    return std::string(fadeIn ? "Entrée" : "Sortie") + " · " +
           fixedDecimals(static_cast<double>(valueMs) / 1000.0, 2) + " s";
}

bool fadeLengthLabelShown(bool dragging, std::int64_t valueMs, double tileWidth) {
    return dragging || (valueMs > 0 && tileWidth > 130.0);
}

double fadeDragStep(bool fadeIn, double horizontalMovement) {
    // Moving left by 30 px gives +30 for the fade out, which lengthens it.
    return fadeIn ? horizontalMovement : -horizontalMovement;
}

}  // namespace kavro
