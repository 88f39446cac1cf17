/*
 * Turns key presses anywhere inside the editor screen into editor actions. An application-wide
 * event filter picks out the presses meant for the screen and passes them to handleEditorKey,
 * which tries saving, undo, transport and editing keys in that order. Each handler returns true
 * when it has used the key, which stops the event there; false lets it go on to the focused
 * widget. Typing in a text field blocks all of these except the save keys.
 */
#include "workspace/editor_screen/editor_shortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "document/edit/mask_radius.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/monitor/monitor_tools.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/monitor/shuttle_control.h"

namespace kavro {
namespace {

// A read-only field does not count as typing, so shortcuts keep working while it has the focus.
bool isTypingWidget(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

// Without a timeline tool the current one stays: H and T change the studio tool only, while V
// resets both.
void setTools(EditorController& editor, StudioTool studio, std::optional<TimelineTool> timeline) {
    selectStudioTool(editor, studio);
    if (timeline) editor.setTimelineTool(*timeline);
}

// Up and down act only on a selected clip with a rounded mask while the rounded-mask tool is on.
bool stepRoundedRadius(EditorController& editor, double delta) {
    const auto clip = editor.selectedClip();
    if (editor.studioTool() != StudioTool::maskRounded || !clip || clip->mask.kind != "rounded") return false;
    // The command carries only the clip's id and works on the document it is handed, not on the
    // clip read above.
    editor.applyEditCommand([id = clip->id, delta](const TimelineDocument& document) {
        return stepMaskRadius(document, id, delta);
    });
    return true;
}

// The editing keys; modifiers other than Shift are not looked at, so Ctrl+V acts as V.
bool handleEditingKey(int key, bool shift, EditorController& editor) {
    switch (key) {
        case Qt::Key_V:
            setTools(editor, StudioTool::select, TimelineTool::select);
            return true;
        case Qt::Key_H:
            setTools(editor, StudioTool::move, std::nullopt);
            return true;
        case Qt::Key_T:
            setTools(editor, StudioTool::text, std::nullopt);
            return true;
        case Qt::Key_S:
            shift ? splitAllClipsAtPlayhead(editor) : splitSelectedClipAtPlayhead(editor);
            return true;
        case Qt::Key_C:
            editor.setTimelineTool(TimelineTool::razor);
            return true;
        case Qt::Key_N:
            editor.setTimelineTool(TimelineTool::rolling);
            return true;
        case Qt::Key_B:
            editor.setTimelineTool(TimelineTool::ripple);
            return true;
        case Qt::Key_Y:
            editor.setTimelineTool(TimelineTool::slip);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Outside the pen tool Enter is not used up, so a focused button or list can still
            // react to it. Up and Down behave likewise when there is no mask to step.
            if (editor.studioTool() != StudioTool::maskPen) return false;
            exitPenTool(editor);
            return true;
        case Qt::Key_Up:
            return stepRoundedRadius(editor, kMaskRadiusStep);
        case Qt::Key_Down:
            return stepRoundedRadius(editor, -kMaskRadiusStep);
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // A selected gap goes before a selected clip.
            editor.viewOptions().selectedGap() ? closeGap(editor) : deleteSelectedClip(editor);
            return true;
        default:
            return false;
    }
}

// Space, J, K, L and the frame steps; not during an export.
bool handleTransportKey(int key, Qt::KeyboardModifiers modifiers, const EditorKeyTargets& targets) {
    ShuttleControl& shuttle = *targets.shuttle;
    const bool ctrl = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    switch (key) {
        case Qt::Key_Space:
            shuttle.togglePlayPause();
            return true;
        case Qt::Key_J:
        case Qt::Key_K:
        case Qt::Key_L:
            // With Ctrl held these letters are left unhandled; no editing key uses them either, so
            // the press reaches the focused widget.
            if (ctrl) return false;
            key == Qt::Key_J ? shuttle.shuttleReverse()
                             : (key == Qt::Key_K ? shuttle.shuttleStop() : shuttle.shuttleForward());
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Alt+Left is the back gesture of the screen.
            if (modifiers & Qt::AltModifier) return false;
            shuttle.stopRewindTimer();
            targets.playback->stepPreviewByFrames(key == Qt::Key_Left ? -1 : 1);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool isEditableTextField(const QWidget* widget) {
    // Climbs through the parents because the focus may sit on an inner part of a field, such as
    // the line edit inside a spin box. The climb ends after the enclosing window, so a field that
    // owns a separate window does not count. No focus at all gives false.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (isTypingWidget(widget)) return true;
    return false;
}

bool handleEditorKey(const QKeyEvent& event, const EditorKeyTargets& targets, const QWidget* focus) {
    // A held key acts once; its repeats go on to the focused widget.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return false;
    EditorController& editor = *targets.editor;
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = modifiers & Qt::ShiftModifier;
    // Tested before the text field check, so saving works while the user types. Ctrl+Shift+S is
    // used up even when no save-as action is set.
    if (ctrl && key == Qt::Key_S) {
        if (!shift)
            editor.session().startOrJoinCloudSave();
        else if (targets.saveProjectFileAs)
            targets.saveProjectFileAs();
        return true;
    }
    // From here on the keys mean something to a text field too: letters, arrows, Backspace and its
    // own Ctrl+Z belong to it.
    if (isEditableTextField(focus)) return false;
    if (ctrl && key == Qt::Key_Z) {
        // While editing is not allowed the key is still used up, but nothing is undone or redone.
        if (editor.isEditingAllowed()) shift ? editor.redoEdit() : editor.undoEdit();
        return true;
    }
    // The shuttle and playback targets may be null, which turns the transport keys off; the editor
    // target is needed for every key press. Transport stands before the editing check, so playback
    // keys still work when editing is not allowed for a reason other than an export.
    if (targets.shuttle && targets.playback && !editor.isExporting() &&
        handleTransportKey(key, modifiers, targets))
        return true;
    if (!editor.isEditingAllowed()) return false;
    return handleEditingKey(key, shift, editor);
}

EditorShortcutScope::EditorShortcutScope(QWidget& screen, EditorKeyTargets targets)
    : screen_(screen), targets_(std::move(targets)) {
    // On the application, so the scope sees a key before the focused widget does.
    qApp->installEventFilter(this);
}

EditorShortcutScope::~EditorShortcutScope() { qApp->removeEventFilter(this); }

bool EditorShortcutScope::eventFilter(QObject* watched, QEvent* event) {
    // On its first show the screen takes the focus unless a widget inside it already has it. Later
    // shows leave the focus where it is.
    if (watched == &screen_ && event->type() == QEvent::Show && !focusTaken_) {
        focusTaken_ = true;
        if (!screen_.isAncestorOf(QApplication::focusWidget())) screen_.setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An application filter sees events for objects of all kinds, so the widget test must come
    // before the cast below.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Keys for other windows and dialogs outside the screen's widget tree pass untouched.
    if (widget != &screen_ && !screen_.isAncestorOf(widget)) return false;
    return handleEditorKey(*static_cast<QKeyEvent*>(event), targets_, QApplication::focusWidget());
}

// The scope keeps a reference to the screen, so the screen must outlive it. The shortcuts work for
// as long as the returned object exists.
std::unique_ptr<EditorShortcutScope> buildShortcutScope(QWidget& screen, EditorKeyTargets targets) {
    return std::make_unique<EditorShortcutScope>(screen, std::move(targets));
}

}  // namespace kavro
