#include "workspace/inspector/clip_edit_permission.h"

#include <algorithm>

#include "workspace/editor/editor_controller.h"

namespace kavro {

bool canEditSelectedClip(const EditorController& editor) {
    if (!editor.isEditingAllowed()) return false;
    const std::optional<TimelineClip> clip = editor.selectedClip();
    if (!clip) return true;
    const auto& tracks = editor.session().document().tracks();
    const auto track = std::find_if(tracks.begin(), tracks.end(), matchesId(clip->trackId));
    return track == tracks.end() || !track->locked;
}

}  // namespace kavro
