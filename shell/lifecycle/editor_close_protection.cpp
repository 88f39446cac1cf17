/*
 * Running work protects an editor by itself; unsynced edits do so only while the saved and current
 * change counters differ, such as 3 against 4.
 */
#include "shell/lifecycle/editor_close_protection.h"

namespace kavro {

bool editorNeedsCloseProtection(const EditorProtectionState& editor) {
    return editor.exporting || editor.busy || editor.sessionBusy ||
           (editor.unsynced && editor.lastSavedChangeCounter != editor.changeCounter);
}

}  // namespace kavro
