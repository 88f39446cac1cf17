#pragma once

#include <string>
#include <vector>

#include "document/timeline_clip.h"
#include "media/export/filter_script.h"

namespace kavro {

// The statements that draw visual clip `number` (fed by run input `input`; unused for text clips)
// over the picture labelled `previous`: source, mask, opacity and grade, transform, overlay. Returns
// the label of the composed picture ("visual<number>").
std::string appendClipVisualStatements(std::vector<std::string>& statements, CompileContext& context,
                                       const TimelineClip& clip, int number, int input,
                                       const std::string& previous);

// The picture's transform: "null" for a still, centred, unscaled, unrotated clip without a slide;
// else a perspective warp of the padded picture whose corners follow x, y, scale and rotation.
std::string transformFilter(const CompileContext& context, const TimelineClip& clip);

}  // namespace kavro
