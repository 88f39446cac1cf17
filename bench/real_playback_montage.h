#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

#include "bench/run_cost.h"

namespace kavro::bench {

// One playback of the three-layer montage as the editor plays it, from the start of the playback to
// the moment the playhead reaches the end of the measured span.
struct MontagePlayback {
    Cost cost;
    // Paints of the monitor's canvas that showed a frame no paint had shown before.
    int newPictures = 0;
    // For each layer, bottom first, the frames of its clip that reached the canvas, and those its
    // player drew (a frame drawn and not shown was replaced before the canvas was painted again).
    std::vector<int> framesShown;
    std::vector<int> framesDrawn;
    // The frames of all layers that never reached the canvas, from each clip's first frame to the
    // last one shown.
    int framesMissed = 0;
    // What the players themselves report as dropped by their video output or decoder.
    std::int64_t playersDropped = 0;
    // The median of how far the bottom layer's frame lags behind the playhead, paint by paint.
    double medianLagMs = 0;
};

// Plays `clips` (numbered test clips, at least 12 s long) as three overlapping layers, the bottom one
// graded, through the preview's players at preview resolution 0.5, and composes them the way the
// monitor does into a 960 x 540 picture for `montageMs` of montage time.
MontagePlayback playThreeLayerMontage(const QStringList& clips, std::int64_t montageMs);

}  // namespace kavro::bench
