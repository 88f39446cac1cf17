/*
 * Decides whether inspector fields accept edits: the editor's own permission comes first, then the
 * lock of the selected clip's track.
 */
#include "workspace/inspector/clip_edit_permission.h"

#include <algorithm>

#include "workspace/editor/editor_controller.h"

namespace kavro {

bool canEditSelectedClip(const EditorController& editor) {
    if (!editor.isEditingAllowed()) return false;
    const std::optional<TimelineClip> clip = editor.selectedClip();
    if (!clip) return true;
    const TimelineTrack* track = findById(editor.session().document().tracks(), clip->trackId);
    // A track that cannot be found counts as unlocked.
    return track == nullptr || !track->locked;
}

}  // namespace kavro
