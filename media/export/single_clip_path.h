#pragma once

#include <string>
#include <string_view>

#include "document/timeline_clip.h"
#include "media/export/filter_script.h"

namespace kavro {

// A section of one plain video clip (visible, no fades, neutral grade, no mask, no transition, a
// still transform with rotation 0 and opacity 1, media of a well-supported pixel format) is scaled
// and placed on opaque black in one chain, without the composition's alpha work.
bool takesSingleClipPath(const CompileContext& context);

// Whether video of this pixel format (as ffprobe names it) may take the single-clip path: the
// 8- and 10-bit YUV layouts, NV12, P010 and packed RGB.
bool allowsSingleClipPath(std::string_view pixelFormat);

// That chain, from input `input` to [visual0]: the picture fitted to the frame, then cropped,
// scaled and padded where x, y and scale place it.
std::string singleClipStatement(const CompileContext& context, const TimelineClip& clip, int input);

}  // namespace kavro
