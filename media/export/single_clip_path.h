#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/timeline_clip.h"
#include "media/export/filter_script.h"
#include "media/export/visible_layers.h"

namespace kavro {

// A section whose only visible layer is one plain video clip (opaque throughout, neutral grade) is
// scaled and placed on opaque black in one chain, without the composition's alpha work. Sound clips
// beside it do not matter: the sound is rendered apart. That layer, or nothing.
std::optional<Layer> singleClipLayer(const CompileContext& context);
bool takesSingleClipPath(const CompileContext& context);

// Whether video of this pixel format (as ffprobe names it) may take the single-clip path: the
// 8- and 10-bit YUV layouts, NV12, P010 and packed RGB.
bool allowsSingleClipPath(std::string_view pixelFormat);

// That chain from input `input`, without its output label: the picture fitted to the frame, then
// cropped, scaled and padded where x, y and scale place it, in yuv420p.
std::string singleClipChain(const CompileContext& context, const TimelineClip& clip, int input);
// The same from `source`: a label and, it may be, the filters that take the clip's frames out of it
// ("[read0_1]trim=start=2.000000,").
std::string singleClipChainFrom(const CompileContext& context, const TimelineClip& clip,
                                const std::string& source);

// The same chain for a clip that is opaque throughout, its grade applied before the conversion to
// yuv420p (a grade's colour table is named after `number`).
std::string opaqueClipChain(CompileContext& context, const TimelineClip& clip, int input, int number);

}  // namespace kavro
