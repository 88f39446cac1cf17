#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/timeline_clip.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

// The keyframe strip's geometry over a bar of inner width `width` standing for the clip's source
// span, and its two actions.

// The source time under x: start + round(x / width × span), held within the clip's span.
std::int64_t stripSourceMsAt(const TimelineClip& clip, double x, double width);
// Where source time `sourceMs` lies on the bar.
double stripXOf(const TimelineClip& clip, std::int64_t sourceMs, double width);

// A tap or a drag on the bar: the preview seeks to the clip's place under x.
void seekStripAt(EditorController& editor, const TimelineClip& clip, double x, double width);

// The end of a diamond drag from source time `origin` to `target`: nothing without both or when they
// are equal; otherwise the keyframe moves (a time another keyframe holds is refused with the status
// "Une image clé existe déjà à cet instant.") and the playhead lands on it.
EditOutcome moveKeyframeMarker(EditorController& editor, const TimelineClip& clip, const std::string& channel,
                               std::optional<std::int64_t> origin, std::optional<std::int64_t> target);

}  // namespace kavro
