/*
 * Converts both ways between a position on the bar and a source time of the clip, and turns the
 * strip's two gestures into a seek or a keyframe edit. Either seek passes through
 * timelineTimeOfSource, because the bar counts source time while the preview is given a timeline
 * time.
 */
#include "workspace/inspector/keyframe_strip_actions.h"

#include <algorithm>
#include <cmath>

#include "document/edit/clip_keyframes.h"

namespace kavro {

std::int64_t stripSourceMsAt(const TimelineClip& clip, double x, double width) {
    const std::int64_t span = clipLength(clip);
    // A bar without width maps to the clip's start, which also keeps zero out of the division
    // below.
    if (width <= 0) return clip.startMs;
    // With a span of 4000 ms and a width of 200, x = 50 gives 1000; x = 230 gives 4600, which is
    // held at 4000.
    const auto offset = static_cast<std::int64_t>(std::llround(x / width * static_cast<double>(span)));
    return clip.startMs + std::clamp<std::int64_t>(offset, 0, span);
}

double stripXOf(const TimelineClip& clip, std::int64_t sourceMs, double width) {
    const std::int64_t span = clipLength(clip);
    if (span <= 0) return 0;
    return static_cast<double>(sourceMs - clip.startMs) / static_cast<double>(span) * width;
}

void seekStripAt(EditorController& editor, const TimelineClip& clip, double x, double width) {
    editor.preview().seekPreview(timelineTimeOfSource(clip, stripSourceMsAt(clip, x, width)));
}

EditOutcome moveKeyframeMarker(EditorController& editor, const TimelineClip& clip, const std::string& channel,
                               std::optional<std::int64_t> origin, std::optional<std::int64_t> target) {
    if (!origin || !target || *origin == *target) return EditOutcome::ignored;
    const EditOutcome outcome = editor.applyEditCommand(
        [id = clip.id, channel, from = *origin, to = *target](const TimelineDocument& current) {
            return moveKeyframe(current, id, channel, from, to);
        });
    // An edit that is not committed leaves the playhead where it was.
    if (outcome == EditOutcome::committed) editor.preview().seekPreview(timelineTimeOfSource(clip, *target));
    return outcome;
}

}  // namespace kavro
