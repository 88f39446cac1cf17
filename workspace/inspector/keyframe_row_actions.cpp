/*
 * Turns the keyframe row's controls into preview seeks and edit commands. Each command captures
 * the clip's id and the playhead's time by value and is applied to the document it is handed, so
 * it does not depend on a clip copy held by the caller. The toggle and value edits look up the
 * selected clip themselves, while the seek and the ease take the clip from the caller.
 */
#include "workspace/inspector/keyframe_row_actions.h"

#include "document/edit/clip_keyframes.h"

namespace kavro {

void seekToNeighbourKeyframe(EditorController& editor, const TimelineClip& clip, const std::string& channel,
                             bool forward) {
    // Neighbours are searched in the clip's keyframe time, so the playhead is converted on the way
    // in and the target converted back to timeline time for the seek.
    const std::int64_t kt = keyframeTimeAt(clip, editor.preview().position());
    const std::optional<std::int64_t> target = neighbourKeyframeMs(clip, channel, kt, forward);
    if (target) editor.preview().seekPreview(timelineTimeOfSource(clip, *target));
}

EditOutcome toggleKeyframeAtPlayhead(EditorController& editor, const std::string& channel) {
    const std::optional<TimelineClip> selected = editor.selectedClip();
    if (!selected) return EditOutcome::ignored;
    // Passes the playhead as a timeline position, unlike setKeyframeEase, which converts it to
    // keyframe time first.
    return editor.applyEditCommand([id = selected->id, channel,
                                    playhead = editor.preview().position()](const TimelineDocument& current) {
        return toggleKeyframe(current, id, channel, playhead);
    });
}

EditOutcome setChannelValueAtPlayhead(EditorController& editor, const std::string& channel, double value) {
    const std::optional<TimelineClip> selected = editor.selectedClip();
    // Without a selection there is no clip to edit, so no command is issued.
    if (!selected) return EditOutcome::ignored;
    return editor.applyEditCommand([id = selected->id, channel, value,
                                    playhead = editor.preview().position()](const TimelineDocument& current) {
        return setChannelValue(current, id, channel, playhead, value);
    });
}

EditOutcome setKeyframeEase(EditorController& editor, const TimelineClip& clip, const std::string& channel,
                            const std::string& ease) {
    return editor.applyEditCommand(
        [id = clip.id, channel, ease, kt = keyframeTimeAt(clip, editor.preview().position())](
            const TimelineDocument& current) { return setKeyframeEase(current, id, channel, kt, ease); });
}

}  // namespace kavro
