#pragma once

#include <functional>
#include <string>

#include "workspace/editor/editor_controller.h"

namespace kavro {

// Separates a video clip's sound onto an audio track once the prober confirms the file has sound.
// The editor is busy while the prober runs; afterwards the editor must still be alive and editable
// and the clip still there before the edit is submitted. `finished` runs when it is over, on every
// path. Reports through the editor's status message only.
void detachClipAudio(EditorController& editor, const std::string& clipId,
                     std::function<void()> finished = {});

}  // namespace kavro
