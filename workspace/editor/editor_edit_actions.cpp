/*
 * Turns user gestures into edit commands for the controller's gate. Values that belong to the
 * editor, such as the playhead, the selection or the preferred transition, are read before the
 * command is built and captured by value. The command itself looks only at the document the gate
 * passes in, and whatever it throws becomes the status message. The last two functions submit
 * nothing: one builds a command for its caller, the other answers a question about a document.
 */
#include "workspace/editor/editor_edit_actions.h"

#include <algorithm>

#include "document/edit/clip_speed.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/clip_trims.h"
#include "document/edit/edit_support.h"
#include "workspace/editor/selected_clip_edits.h"

namespace kavro {
namespace {

std::string defaultKindOf(EditorController& editor) {
    return editor.transitionPreferences().kind().toStdString();
}

}  // namespace

EditOutcome placeAssetOnTrack(EditorController& editor, const std::string& assetId,
                              const std::string& trackId, std::int64_t timeMs) {
    return editor.applyEditCommand([=](const TimelineDocument& current) {
        // The asset is looked up inside the command, so a lookup that throws is reported like any
        // other refusal.
        return addAssetToTimeline(current, assetById(current, assetId), trackId, timeMs);
    });
}

EditOutcome moveDroppedClip(EditorController& editor, const std::string& clipId, const std::string& trackId,
                            std::int64_t timeMs) {
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return moveClipTo(current, clipId, trackId, timeMs); });
}

EditOutcome placeDroppedAssetEdit(EditorController& editor, const std::string& assetId, ClipKind expectedKind,
                                  const std::optional<MediaDropTarget>& target) {
    return editor.applyEditCommand([=](const TimelineDocument& current) {
        // A drop without a target is passed on as it is; the document edit decides what it means.
        return placeDroppedAsset(current, assetId, expectedKind, target);
    });
}

EditOutcome addTextClipEdit(EditorController& editor) {
    // The playhead is read once here, so the command works with the position at the time of the
    // call.
    const std::int64_t playhead = editor.preview().position();
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return addTextClip(current, playhead); });
}

EditOutcome setClipEdgeTransition(EditorController& editor, const std::string& clipId, bool atStart,
                                  std::int64_t lengthMs, std::optional<std::string> kind, bool fadeOnly) {
    // Without an explicit kind, the one in the editor's transition preferences applies.
    const std::string chosen = kind ? *kind : defaultKindOf(editor);
    return editor.applyEditCommand([=](const TimelineDocument& current) {
        return setClipEdgeLength(current, clipId, atStart, lengthMs, chosen, fadeOnly);
    });
}

EditOutcome onClipTileTransitionDrop(EditorController& editor, const std::string& clipId, bool atStart,
                                     const std::string& kind) {
    // A drop brings its kind and takes its length from the preferences. The fade handle below does
    // the reverse: the drag gives the length and the preferences give the kind.
    return setClipEdgeTransition(editor, clipId, atStart, editor.transitionPreferences().durationMs(), kind);
}

EditOutcome onClipTileFadeHandle(EditorController& editor, const std::string& clipId, bool atStart,
                                 std::int64_t lengthMs) {
    return setClipEdgeTransition(editor, clipId, atStart, lengthMs);
}

EditOutcome splitSelectedClipAtPlayhead(EditorController& editor) {
    // The selected id may be empty; it goes to the command builder unchecked.
    return editor.applyEditCommand(
        splitSelectedClipEdit(editor.selectedClipId(), editor.preview().position()));
}

EditOutcome splitAllClipsAtPlayhead(EditorController& editor) {
    const std::int64_t playhead = editor.preview().position();
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return splitClipsAtPlayhead(current, playhead); });
}

EditOutcome onClipTileRazorTap(EditorController& editor, const std::string& clipId,
                               std::int64_t tappedOffsetMs, bool shiftHeld) {
    // Selecting comes first because it clears the status message: done after the cut, it would
    // wipe out a refusal. The clip therefore stays selected even when the cut is refused or
    // ignored.
    editor.selectClip(clipId);
    return editor.applyEditCommand([=](const TimelineDocument& current) {
        return razorCut(current, clipId, tappedOffsetMs, shiftHeld);
    });
}

EditOutcome deleteSelectedClip(EditorController& editor) {
    return editor.applyEditCommand(deleteSelectedClipEdit(editor.selectedClipId()));
}

EditOutcome closeGap(EditorController& editor, std::optional<TimelineGap> gap) {
    // A gap passed by the caller wins over the selected one. With neither, the call ends before
    // the gate and leaves the status message alone.
    const std::optional<TimelineGap> target = gap ? gap : editor.viewOptions().selectedGap();
    if (!target) return EditOutcome::ignored;
    const EditOutcome outcome = editor.applyEditCommand(
        [=](const TimelineDocument& current) { return deleteTimelineGap(current, *target); });
    // Only a gap that was really closed leaves the selection; an ignored call or a refusal keeps it.
    if (outcome == EditOutcome::committed) editor.viewOptions().setSelectedGap(std::nullopt);
    return outcome;
}

EditOutcome onClipTileSlip(EditorController& editor, const std::string& clipId, std::int64_t deltaMs) {
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return slipClip(current, clipId, deltaMs); });
}

EditOutcome onClipTileRollOrRippleTrim(EditorController& editor, const std::string& clipId, bool atStart,
                                       std::int64_t deltaMs) {
    // The active tool decides what dragging an edge does: ripple and rolling each have their edit,
    // and any other tool ignores the drag. The two edits take atStart and deltaMs in opposite
    // orders, and bool and integers convert implicitly, so swapped arguments could compile
    // unnoticed.
    switch (editor.timelineTool()) {
        case TimelineTool::ripple:
            return editor.applyEditCommand([=](const TimelineDocument& current) {
                return rippleTrim(current, clipId, deltaMs, atStart);
            });
        case TimelineTool::rolling:
            return editor.applyEditCommand([=](const TimelineDocument& current) {
                return rollEditAtEdge(current, clipId, atStart, deltaMs);
            });
        default:
            return EditOutcome::ignored;
    }
}

// Only builds the command; the caller has to submit it. The id and the asset are moved into the
// closure, which therefore owns them and can run after the caller's variables are gone.
EditCommand speedChangeEdit(std::string clipId, ProjectAsset item, double speed) {
    return [clipId = std::move(clipId), item = std::move(item), speed](const TimelineDocument& current) {
        return retimeClipForSpeed(current, clipId, item, speed);
    };
}

// True when at least one asset of the document satisfies the predicate built from the item; a
// document without assets gives false.
bool holdsSpeedMediaItem(const TimelineDocument& document, const ProjectAsset& item) {
    const auto& assets = document.assets();
    return std::any_of(assets.begin(), assets.end(), isSpeedMediaItem(item));
}

}  // namespace kavro
