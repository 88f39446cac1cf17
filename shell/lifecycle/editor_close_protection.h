#pragma once

namespace kavro {

// What close protection needs to know of one open editor.
struct EditorProtectionState {
    bool exporting = false;
    bool busy = false;         // a capture, an external import or a media job is running
    bool sessionBusy = false;  // its project session is loading or saving
    bool unsynced = false;
    int lastSavedChangeCounter = 0;
    int changeCounter = 0;
};

// True when closing now could lose work or interrupt a job.
bool editorNeedsCloseProtection(const EditorProtectionState& editor);

}  // namespace kavro
