/*
 * Carries out timeline menu choices and track or gap actions as edits on the editor. Document
 * changes made here go through applyEditCommand as functions that receive the document, with ids
 * and values captured by copy. Selection, copied effects, audio detaching and the speed prompt go
 * straight to the editor.
 */
#include "workspace/timeline/timeline_actions.h"

#include "document/edit/animation_shift.h"
#include "document/edit/clip_split_delete.h"
#include "document/edit/track_edits.h"
#include "workspace/timeline/timeline_gaps.h"
#include "workspace/timeline/timeline_menus.h"

namespace kavro {

bool applyClipChange(TimelineEditor& editor, const TimelineClip& clip) {
    return editor.applyEditCommand(
        [clip](const TimelineDocument& document) { return requireUnlockedClipTrack(document, clip); });
}

bool applyTrackChange(TimelineEditor& editor, const TimelineTrack& track) {
    return editor.applyEditCommand(
        [track](const TimelineDocument& document) { return replaceTrackIn(document, track); });
}

bool closeAllGapsInEditor(TimelineEditor& editor) {
    if (!editor.applyEditCommand(closeAllGaps)) return false;
    // The gap selection is cleared after the edit succeeds; a failed edit leaves it as it was.
    editor.setSelectedGap(std::nullopt);
    return true;
}

bool selectTimelineGap(TimelineEditor& editor, const std::string& trackId, std::int64_t timeMs) {
    const std::optional<TimelineGap> gap = findGapAt(editor.document(), trackId, timeMs);
    // A time outside any gap stores an empty value, which clears the previous gap selection.
    editor.setSelectedGap(gap);
    return gap.has_value();
}

void removeTrackWithConfirmation(TimelineEditor& editor, const std::string& trackId,
                                 const ConfirmDeleteTrack& confirm) {
    const std::size_t count = clipCountOnTrack(editor.document(), trackId);
    // An empty track is deleted without asking, since the count is tested before confirm is
    // called.
    if (count > 0 && !confirm(QString::fromStdString(deleteTrackConfirmText(count)))) return;
    editor.applyEditCommand(
        [trackId](const TimelineDocument& document) { return deleteTrack(document, trackId); });
}

namespace {

void pasteEffects(TimelineEditor& editor, const TimelineClip& clip) {
    const std::optional<TimelineClip> source = editor.copiedEffects();
    if (!source) return;
    // Animation times move with the clip: effects copied from a clip at 2000 ms and pasted on one
    // at 5000 ms shift by 3000 ms.
    const ClipAnimation shifted = shiftAnimation(source->animation, clip.startMs - source->startMs);
    applyClipChange(editor, clipWithPastedEffects(clip, *source, shifted));
}

void muteClip(TimelineEditor& editor, const TimelineClip& clip) {
    // Muting sets the volume to zero and keeps the clip, so its picture stays on the track.
    applyClipChange(editor, copyClipWith(clip, ClipChanges{.volume = 0.0}));
}

}  // namespace

// An unknown value matches no branch and does nothing.
void runClipMenuChoice(TimelineEditor& editor, const TimelineClip& clip, const std::string& value,
                       bool linked) {
    if (value == "split") {
        // The playhead is read when the choice is made and stored in the command.
        editor.applyEditCommand([id = clip.id, at = editor.playheadMs()](const TimelineDocument& current) {
            return splitClipAtPlayhead(current, id, at);
        });
    } else if (value == "all") {
        editor.applyEditCommand([at = editor.playheadMs()](const TimelineDocument& current) {
            return splitClipsAtPlayhead(current, at);
        });
    } else if (value == "unlink") {
        editor.detachClipAudio(clip.id);
    } else if (value == "copy") {
        // The whole clip is kept, because a later paste needs its start time as well as its
        // effects.
        editor.setCopiedEffects(clip);
    } else if (value == "paste") {
        pasteEffects(editor, clip);
    } else if (value == "mute-only" || (value == "delete" && linked)) {
        // Deleting from a linked audio tile mutes the clip, since removing it would take the video
        // too. This test must stay ahead of the plain delete branch.
        muteClip(editor, clip);
    } else if (value == "delete") {
        editor.applyEditCommand(
            [id = clip.id](const TimelineDocument& current) { return removeClipById(current, id); });
    } else if (value == "speed") {
        editor.askClipSpeed(clip.id);
    }
}

}  // namespace kavro
