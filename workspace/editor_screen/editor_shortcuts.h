#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace kavro {

class EditorController;
class PreviewPlayback;
class ShuttleControl;

// What the editor's keyboard shortcuts drive.
struct EditorKeyTargets {
    EditorController* editor = nullptr;
    // The preview's transport and the editor's shuttle; null in an editor without players, where
    // the transport keys are left to the widgets.
    PreviewPlayback* playback = nullptr;
    ShuttleControl* shuttle = nullptr;
    // The project file's "save as", the same action as the header's button. Ctrl+Shift+S is taken
    // even while it is not set.
    std::function<void()> saveProjectFileAs{};
};

// Whether the widget, or a widget it lies in, is a text field the user can type into.
bool isEditableTextField(const QWidget* widget);

// Decides, in a fixed order, whether the key event is one of the editor's shortcuts and runs it:
// saving first (even from a text field or a read-only project), then nothing else while a text
// field has the focus, undo and redo, the transport (not during an export), and the editing keys
// while editing is allowed. True when the event was handled and must go no further.
bool handleEditorKey(const QKeyEvent& event, const EditorKeyTargets& targets, const QWidget* focus);

// The focus scope around an editor screen: every key press that reaches a widget of the screen
// goes to handleEditorKey first; the screen takes the focus when it is first shown.
class EditorShortcutScope : public QObject {
    Q_OBJECT

public:
    EditorShortcutScope(QWidget& screen, EditorKeyTargets targets);
    ~EditorShortcutScope() override;

    const EditorKeyTargets& targets() const { return targets_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& screen_;
    EditorKeyTargets targets_;
    bool focusTaken_ = false;
};

// The scope of a screen; the screen drops it before what the targets point to.
std::unique_ptr<EditorShortcutScope> buildShortcutScope(QWidget& screen, EditorKeyTargets targets);

}  // namespace kavro
