/*
 * Keeps plain pointers to the open editors, from which the import host takes the latest entry and
 * the close protection a state for each one; it never deletes an entry, so each has to be
 * unregistered before it is destroyed.
 */
#include "shell/screens/open_editor_registry.h"

#include "workspace/editor/editor_controller.h"

namespace kavro {

void OpenEditorRegistry::registerOpenEditor(const OpenEditorEntry* entry) {
    // A second registration keeps the entry's old place, so it does not become the latest one.
    if (!entries_.contains(entry)) entries_.append(entry);
}

void OpenEditorRegistry::unregisterOpenEditor(const OpenEditorEntry* entry) {
    entries_.removeAll(entry);
    // Comes after the removal, so that the recomputed protection no longer counts this editor.
    refreshCloseProtection();
}

void OpenEditorRegistry::refreshCloseProtection() {
    if (refresh_) refresh_();
}

EditorCloseCheck* OpenEditorRegistry::mostRecentEditor() {
    return entries_.isEmpty() ? nullptr : entries_.last()->closeCheck;
}

QList<EditorProtectionState> OpenEditorRegistry::protectionStates() const {
    QList<EditorProtectionState> states;
    for (const OpenEditorEntry* entry : entries_) states.append(protectionStateOf(*entry->controller));
    return states;
}

EditorProtectionState protectionStateOf(const EditorController& controller) {
    const ProjectSession& session = controller.session();
    return {.exporting = controller.isExporting(),
            .busy = controller.isBusy(),
            .sessionBusy = session.isBusy(),
            .unsynced = session.isUnsynced(),
            .lastSavedChangeCounter = static_cast<int>(session.lastSavedCounter()),
            .changeCounter = static_cast<int>(session.changeCounter())};
}

}  // namespace kavro
