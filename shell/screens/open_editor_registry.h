#pragma once

#include <QList>
#include <functional>

#include "shell/lifecycle/open_editors.h"

namespace kavro {

class EditorController;

// One open editor as code outside its screen reaches it.
struct OpenEditorEntry {
    EditorController* controller = nullptr;
    EditorCloseCheck* closeCheck = nullptr;
    // True while the editor screen is shown and its route is the topmost one.
    std::function<bool()> isCurrentRoute{};
    // Stops the preview and releases its players (the clock stops too); `settled` runs once they
    // are gone, at once for an editor without players.
    std::function<void(std::function<void()> settled)> releasePreview{};
    // Brings the players back at the playhead after a release.
    std::function<void()> restorePreview{};
};

// The process's list of open editors, in registration order. The latest close check is that of
// the most recently registered entry still registered. Touched on the UI thread only.
class OpenEditorRegistry : public OpenEditors {
public:
    // How the window's close protection is recomputed and sent ("protect").
    void setRefreshCloseProtection(std::function<void()> refresh) { refresh_ = std::move(refresh); }

    void registerOpenEditor(const OpenEditorEntry* entry);
    // Removes the entry, then recomputes and sends the protection.
    void unregisterOpenEditor(const OpenEditorEntry* entry);
    void refreshCloseProtection();

    const OpenEditorEntry* latestEntry() const { return entries_.isEmpty() ? nullptr : entries_.last(); }
    const QList<const OpenEditorEntry*>& entries() const { return entries_; }

    EditorCloseCheck* mostRecentEditor() override;
    QList<EditorProtectionState> protectionStates() const override;

private:
    QList<const OpenEditorEntry*> entries_;
    std::function<void()> refresh_;
};

// The protection state of one editor as the close protection reads it.
EditorProtectionState protectionStateOf(const EditorController& controller);

}  // namespace kavro
