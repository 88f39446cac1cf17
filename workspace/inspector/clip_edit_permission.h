#pragma once

namespace kavro {

class EditorController;

// The enabled flag of every inspector field: editing is allowed and the selected clip, if any, is
// not on a locked track.
bool canEditSelectedClip(const EditorController& editor);

}  // namespace kavro
