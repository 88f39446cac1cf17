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

// The grade's filter for visual clip `number`; a grade beyond the channel mixer adds its colour table
// "grade_<number>.cube" to the context's side files.
std::string gradeFilterFor(CompileContext& context, const ColorGrade& grade, int number);

// The transform of a clip that is moved, scaled, rotated or slid in (a still, centred clip has
// none): a perspective warp of the padded picture whose corners follow x, y, scale and rotation.
std::string transformFilter(const CompileContext& context, const TimelineClip& clip);

}  // namespace kavro
