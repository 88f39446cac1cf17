#pragma once

#include <cstdint>
#include <vector>

#include "document/clip_kind.h"

namespace kavro {

// The media strip of a timeline clip tile, for a clip of an item of `kind` using the source span
// start..end, in a tile w px wide and h px high.

// One thumbnail per 100 px (1 to 12), each at the source time of its left edge, never past end - 1.
// None for sound.
std::vector<std::int64_t> filmstripFrameTimes(ClipKind kind, std::int64_t startMs, std::int64_t endMs,
                                              double widthPx);

// The waveform's height under the filmstrip: the whole tile for sound, min(h / 2, 18) for video;
// 0 (none) for an image or a tile lower than 22 px.
double clipWaveformHeight(ClipKind kind, double heightPx);

}  // namespace kavro
