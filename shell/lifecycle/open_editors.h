#pragma once

#include <QList>
#include <functional>

#include "shell/lifecycle/editor_close_protection.h"

namespace kavro {

// The close check of one editor screen. It answers through the callback, later if it asks the
// user (its dialog is opened without a nested event loop).
class EditorCloseCheck {
public:
    virtual ~EditorCloseCheck() = default;
    virtual void checkEditorCanClose(std::function<void(bool canClose)> answer) = 0;
};

// The process's list of open editors, as close protection sees it; the editor screens fill it.
class OpenEditors {
public:
    virtual ~OpenEditors() = default;
    // The most recently opened editor that is still registered, or null.
    virtual EditorCloseCheck* mostRecentEditor() = 0;
    virtual QList<EditorProtectionState> protectionStates() const = 0;
};

}  // namespace kavro
