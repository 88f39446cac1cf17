/*
 * Applies the choices made in the transitions tab to the editor: the default transition goes to
 * its preferences, while edge and fade changes go to the selected clip. The edge action reads its
 * length from those same preferences, so a stored duration shapes later edits.
 */
#include "workspace/inspector/transition_panel_actions.h"

#include <QPointer>

#include "document/format_error.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor/editor_edit_actions.h"

namespace kavro {

void chooseDefaultTransition(EditorController& editor, const QString& kind, std::int64_t durationMs) {
    QFuture<bool> saved;
    try {
        // A refused value throws before there is a future to wait on; its message becomes the
        // editor's status.
        saved = editor.transitionPreferences().setDefaultTransition({kind, durationMs});
    } catch (const FormatError& refusal) {
        editor.setEditorStatus(QString::fromStdString(refusal.what()));
        return;
    }
    QPointer<EditorController> owner(&editor);
    // Runs in the editor's thread; the guard covers an editor deleted or disposed before the write
    // ends.
    saved.then(&editor, [owner](bool written) {
        if (owner && !written && !owner->isDisposed())
            owner->setEditorStatus(QStringLiteral("Préférence non enregistrée sur cet appareil."));
    });
}

void applyEdgeTransition(EditorController& editor, const QString& kind, bool atStart, bool fadeOnly) {
    const std::optional<std::string> id = editor.selectedClipId();
    if (!id || !editor.selectedClip()) {
        editor.setEditorStatus(QStringLiteral("Sélectionnez d’abord un clip dans la timeline."));
        return;
    }
    setClipEdgeTransition(editor, *id, atStart, editor.transitionPreferences().durationMs(),
                          kind.toStdString(), fadeOnly);
}

void removeSelectedClipFades(EditorController& editor) {
    const std::optional<TimelineClip> clip = editor.selectedClip();
    if (clip) editor.applyThroughEditor(copyClipWith(*clip, {.fadeInMs = 0, .fadeOutMs = 0}));
}

}  // namespace kavro
