#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/timeline_clip.h"

namespace kavro {

inline constexpr double kMinTileWidth = 12.0;
inline constexpr double kTileInset = 5.0;
inline constexpr double kTrimHandleWidth = 8.0;
inline constexpr double kTileLabelBand = 18.0;

struct TileBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool contains(double x, double y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    bool operator==(const TileBox&) const = default;
};

// Where a clip's tile sits in a lane of that height: at its time, 5 px from the top and the bottom,
// at least 12 px wide.
TileBox clipTileBox(const TimelineClip& clip, double pps, double laneHeight);

// A box of `lengthMs` at `timeMs` with the tile's inset; for the drop preview and the ghosts.
TileBox timeSpanBox(std::int64_t timeMs, std::int64_t lengthMs, double pps, double top, double height);

// The tile box while a trim handle is dragged: the dragged edge follows the pointer, never under 12 px.
TileBox trimmingTileBox(const TileBox& box, bool startEdge, double dragDistancePx);

// The part of a tile under a point in the tile's own coordinates, topmost first: the fade handles,
// then the trim handles, then the body.
enum class TilePart { fadeIn, fadeOut, trimStart, trimEnd, body };

struct TileHandles {
    bool fades = false;  // fade handles shown
    bool trims = false;  // trim handles shown
    std::int64_t fadeInMs = 0;
    std::int64_t fadeOutMs = 0;
};

TilePart tilePartAt(double x, double y, double tileWidth, double pps, const TileHandles& handles);

// The distinct keyframe times of the clip within its source span, ascending.
std::vector<std::int64_t> keyframeTickTimes(const TimelineClip& clip);

// "Transition dissolve · 500 ms".
std::string transitionBadgeText(const TimelineClip& clip);

// The label a tile shows: a text clip's text, else its label.
const std::string& clipTileLabel(const TimelineClip& clip);

}  // namespace kavro
