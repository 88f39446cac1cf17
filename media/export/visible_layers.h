#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "document/timeline_clip.h"
#include "media/export/filter_script.h"

namespace kavro {

// A clip the section draws and the run input its picture comes from (-1 for a text clip).
struct Layer {
    const TimelineClip* clip;
    int input;
};

// The drawn clips of the section, bottom first (lower tracks first, and on a track earlier clips
// first), from the topmost one that hides everything below it (fillsFrame) upwards: what lies under
// it is never seen, so it is never composed. The run's inputs are the section's video and image
// clips in section order. Throws std::out_of_range for a clip whose track is not in the document.
std::vector<Layer> visibleLayers(const CompileContext& context);

// The channel's value when it never changes: the base value without keyframes, the shared value
// when every keyframe holds the same one; nothing otherwise.
std::optional<double> constantChannelValue(const TimelineClip& clip, std::string_view channel);

// Whether the clip's picture, fitted to the frame, is opaque at every pixel of the frame: video of a
// pixel format without alpha whose shape is the frame's.
bool hasOpaquePicture(const CompileContext& context, const TimelineClip& clip);

// Whether every pixel the clip covers is opaque at every frame of the section: video of a pixel
// format without alpha (the context's single-clip set), no mask, a still transform with rotation 0
// and opacity 1, no fade, incoming transition or dip into the next clip acting in the section. Drawn
// padded with opaque black, such a clip needs no black base under it.
bool isOpaqueThroughout(const CompileContext& context, const TimelineClip& clip);

// Opaque throughout, centred, unscaled, and of media whose picture has the export's shape
// (the context's filling set): it covers the whole frame.
bool fillsFrame(const CompileContext& context, const TimelineClip& clip);

// Would fill the frame but for its dissolve, which is under way in the section: over an opaque
// picture it is a cross-fade from that picture.
bool dissolvesInOverTheFrame(const CompileContext& context, const TimelineClip& clip);

}  // namespace kavro
